#!/bin/sh
# Every C++ source and header tracked by git is as clang-format (the
# project's .clang-format) writes it; lists those that are not.
set -eu
cd "$(dirname "$0")/.."
bad=$(git ls-files '*.cpp' '*.h' | while read -r f; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"
done)
if [ -n "$bad" ]; then
    echo "not clang-formatted:"
    echo "$bad"
    exit 1
fi
echo "format: clean"
