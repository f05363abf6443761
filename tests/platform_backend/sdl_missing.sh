#!/bin/sh
# The window when SDL2 cannot be loaded: one clear line on standard error,
# then the program's own "no graphics" ending, as for a missing display; a
# headless run never needs the library at all.
# Usage: sdl_missing.sh PATH/TO/verali
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# A file of the library's name that is no library, found first by the loader.
mkdir lib
echo "not a library" >lib/libSDL2-2.0.so.0
LD_LIBRARY_PATH="$work/lib" DISPLAY=:0 timeout 20 "$bin" --seed 7 </dev/null >out.txt 2>err.txt
rc=$?
if [ $rc -eq 124 ]; then
    echo "FAIL: the program hung"; exit 1
fi
if [ "$(wc -l <err.txt)" -ne 1 ] || ! grep -q '^verali: cannot open a window: .*libSDL2-2.0.so.0' err.txt; then
    echo "FAIL: standard error is not the one line expected:"; cat err.txt; exit 1
fi
if ! grep -q 'Graphics hardware not detected' out.txt; then
    echo "FAIL: no graphics error shown:"; cat out.txt; exit 1
fi
echo "k" >keys.txt
if ! LD_LIBRARY_PATH="$work/lib" timeout 20 "$bin" --headless --keys keys.txt --snap s.png </dev/null \
    || [ ! -s s.png ]; then
    echo "FAIL: a headless run needed SDL2"; exit 1
fi
cat err.txt
