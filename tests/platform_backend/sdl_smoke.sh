#!/bin/sh
# Smoke test of the SDL window: the test card under Xvfb, keys typed with
# xdotool, F12's screenshot compared with the headless back-end's screen for
# the same keys; then the program itself through the text screen of its
# adapter dialogue (Ctrl-G) into another mode, checking that its window has
# the program's icon. Exit 77 (skipped) when Xvfb, xdotool or xprop is not
# installed.
# Usage: sdl_smoke.sh PATH/TO/verali
set -u
bin=$1
for tool in xvfb-run xdotool xprop timeout cmp; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The same keys in the two back-ends' notations, in two groups with a
# screenshot after each (the card shows the last four keys' bytes). A
# screenshot is taken when the program next waits for a key after reading
# the keys typed before it, in both back-ends.
script="a Up Ctrl-B Alt-X snap:headless-1.png Space F1 Ctrl-End N"
xkeys="a Up ctrl+b alt+x F12 space F1 ctrl+End shift+n F12"

echo "$script" >keys.txt
if ! timeout 30 "$bin" --headless --adapter ega:1 --test-card --keys keys.txt --snap headless-2.png </dev/null; then
    echo "FAIL: headless run"
    exit 1
fi
# The program: Ctrl-G shows the dialogue on the text screen; EGA mode 1 with
# two pull-down windows starts the display again; Ctrl-End ends it.
script2="Ctrl-G snap:headless-3.png e 1 2 snap:headless-4.png Ctrl-End"
xkeys2="ctrl+g F12 e 1 2 F12 ctrl+End"
echo "$script2" >keys2.txt
if ! timeout 30 "$bin" --headless --seed 7 --keys keys2.txt </dev/null; then
    echo "FAIL: headless run of the program"
    exit 1
fi

cat >window.sh <<'INNER'
#!/bin/sh
# Runs inside xvfb-run: start the card, type, F12, Esc; then the program,
# typed to its end.
bin=$1
xkeys=$2
xkeys2=$3
# Under AddressSanitizer, leak checking is off for the window: D-Bus and the
# GL driver SDL loads keep allocations to the end (the headless tests check
# the program's own memory). Memory errors are still reported.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=x11 \
    "$bin" --adapter ega:1 --test-card --scale 1 </dev/null >window.out 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Verali$' | head -n 1)
if [ -z "$wid" ]; then
    echo "FAIL: no window"; kill "$pid" 2>/dev/null; cat window.out; exit 1
fi
timeout 10 xdotool windowfocus --sync "$wid" || true
# 640x350 is shown as a 4:3 picture.
geometry=$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')
if [ "$geometry" != "WIDTH=640 HEIGHT=480 " ]; then
    echo "FAIL: window is $geometry, not 640x480"; kill "$pid"; exit 1
fi
sleep 0.5
# shellcheck disable=SC2086
timeout 20 xdotool key --delay 60 $xkeys
n=0
while [ ! -s verali-002.png ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
timeout 10 xdotool key Escape
n=0
while kill -0 "$pid" 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not end on Esc"; kill "$pid"; cat window.out; exit 1
fi
wait "$pid"
rc=$?
cat window.out
[ $rc -eq 0 ] || exit $rc
# The first window may outlive its program for a moment: wait until it is
# gone, so that the search below finds the second program's window.
n=0
while xdotool search --name '^Verali$' >/dev/null 2>&1 && [ $n -lt 50 ]; do
    sleep 0.1
    n=$((n + 1))
done

ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=x11 \
    "$bin" --seed 7 --scale 1 </dev/null >window2.out 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Verali$' | head -n 1)
if [ -z "$wid" ]; then
    echo "FAIL: no window for the program"; kill "$pid" 2>/dev/null; cat window2.out; exit 1
fi
timeout 10 xdotool windowfocus --sync "$wid" || true
sleep 0.5
# The window carries the program's icon (the 256x256 picture the build drew).
icon=$(xprop -id "$wid" -f _NET_WM_ICON 32c _NET_WM_ICON | head -c 40)
case "$icon" in
"_NET_WM_ICON(CARDINAL) = 256, 256"*) ;;
*) echo "FAIL: the window has no 256x256 icon: $icon"; kill "$pid"; exit 1 ;;
esac
# shellcheck disable=SC2086
timeout 20 xdotool key --delay 100 $xkeys2
n=0
while kill -0 "$pid" 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not end on Ctrl-End"; kill "$pid"; cat window2.out; exit 1
fi
wait "$pid"
rc=$?
cat window2.out
exit $rc
INNER
timeout 90 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh ./window.sh "$bin" "$xkeys" "$xkeys2"
rc=$?
if [ $rc -ne 0 ]; then
    echo "FAIL: window run ended with $rc"
    exit 1
fi
for n in 1 2 3 4; do
    if [ ! -f verali-00$n.png ]; then
        echo "FAIL: F12 number $n wrote no verali-00$n.png"
        exit 1
    fi
    if ! cmp headless-$n.png verali-00$n.png; then
        echo "FAIL: the window's screenshot $n differs from the headless screen"
        exit 1
    fi
done
echo "window and headless screens are equal"
