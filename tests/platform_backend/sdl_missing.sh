#!/bin/sh
# No display to open a window on: no display variable at all, a display
# that does not answer, no SDL2 library (a file of its name that is no
# library). Each ends with exit code 1 and one line on standard error naming
# what is missing and that --headless runs without one; nothing on standard
# output. A headless run never needs the library at all.
# Usage: sdl_missing.sh PATH/TO/verali
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir lib
echo "not a library" >lib/libSDL2-2.0.so.0

# expect NAME PATTERN COMMAND...: runs the window program, checks the ending.
expect() {
    name=$1 pattern=$2
    shift 2
    timeout 20 "$@" --seed 7 </dev/null >out.txt 2>err.txt
    rc=$?
    if [ $rc -ne 1 ]; then
        echo "FAIL ($name): exit code $rc, not 1"; cat out.txt err.txt; exit 1
    fi
    if [ "$(wc -l <err.txt)" -ne 1 ] || ! grep -q "^verali: $pattern.*; --headless runs without one\$" err.txt; then
        echo "FAIL ($name): standard error is not the one line expected:"; cat err.txt; exit 1
    fi
    if [ -s out.txt ]; then
        echo "FAIL ($name): standard output is not empty:"; cat out.txt; exit 1
    fi
    echo "$name: exit code $rc: $(cat err.txt)"
}
expect "no display variable" 'no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)' \
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin"
expect "a display that does not answer" 'no X11 or Wayland display (DISPLAY=:4711' \
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711 "$bin"
expect "no SDL2 library" 'no SDL2 library (.*libSDL2-2.0.so.0' \
    env LD_LIBRARY_PATH="$work/lib" DISPLAY=:0 "$bin"

echo "k" >keys.txt
if ! env -u DISPLAY -u WAYLAND_DISPLAY LD_LIBRARY_PATH="$work/lib" timeout 20 "$bin" --headless \
    --keys keys.txt --snap s.png </dev/null || [ ! -s s.png ]; then
    echo "FAIL: a headless run needed SDL2 or a display"; exit 1
fi
