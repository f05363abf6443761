#!/bin/sh
# Installs the Debian packages that building, running and testing need,
# skipping those already present; packages named as arguments are added
# (scripts/deps_web.sh adds the browser build's emscripten, chromium, node,
# npm and dpkg-dev). Runs apt-get as root, or through sudo.
set -e
packages="g++ cmake make pkg-config libsdl2-dev libsdl2-gfx-dev libpng-dev zlib1g-dev \
libcairo2-dev libfontconfig-dev fonts-dejavu-core util-linux \
libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev librsvg2-bin poppler-utils xvfb xauth xdotool \
x11-utils man-db desktop-file-utils clang clang-format lintian libspeechd-dev speech-dispatcher \
speech-dispatcher-audio-plugins $*"
missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        # node from another repository (nodesource) brings its own npm
        [ "$p" = npm ] && command -v npm >/dev/null && continue
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 $missing
