#!/bin/sh
# Smoke test of the SDL window: the test card under Xvfb, keys typed with
# xdotool, F12's screenshot compared with the headless back-end's screen for
# the same keys; then the program itself through the text screen of its
# adapter dialogue (Ctrl-G) into another mode, checking that its window has
# the program's icon, and Shift-F12's figures. Exit 77 (skipped) when Xvfb,
# xdotool or xprop is not installed.
# Usage: sdl_smoke.sh PATH/TO/verali
set -u
bin=$1
support=$(cd "$(dirname "$0")/../support" && pwd)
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
# Then a circle kept and drawn, and Shift-F12: its figures as the next
# free numbered set (005: verali-001..004.png are taken).
xkeys2="ctrl+g F12 e 1 2 F12 n s k Escape g shift+F12 ctrl+End"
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
. "$4"

start_window window.out --adapter ega:1 --test-card --scale 1
if ! wid=$(find_window "$pid"); then
    echo "FAIL: no window"; kill "$pid" 2>/dev/null; cat window.out; exit 1
fi
timeout 10 xdotool windowfocus --sync "$wid" || true
# 640x350 is shown as a 4:3 picture.
geometry=$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')
if [ "$geometry" != "WIDTH=640 HEIGHT=480 " ]; then
    echo "FAIL: window is $geometry, not 640x480"; kill "$pid"; exit 1
fi
# shellcheck disable=SC2086
timeout 30 xdotool key --delay 60 $xkeys
wait_for_file verali-002.png
timeout 10 xdotool key Escape
if ! wait_for_end "$pid"; then
    echo "FAIL: the program did not end on Esc"; cat window.out; exit 1
fi
cat window.out
[ $rc -eq 0 ] || exit $rc

start_window window2.out --seed 7 --scale 1
if ! wid=$(find_window "$pid"); then
    echo "FAIL: no window for the program"; kill "$pid" 2>/dev/null; cat window2.out; exit 1
fi
timeout 10 xdotool windowfocus --sync "$wid" || true
# The window carries the program's icon (the 256x256 picture the build
# drew), set as it opens: looked for until it is there, for up to 10 s.
n=0
while :; do
    icon=$(xprop -id "$wid" -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null | head -c 40)
    case "$icon" in
    "_NET_WM_ICON(CARDINAL) = 256, 256"*) break ;;
    esac
    n=$((n + 1))
    if [ $n -ge 100 ]; then
        echo "FAIL: the window has no 256x256 icon: $icon"; kill "$pid"; exit 1
    fi
    sleep 0.1
done
# shellcheck disable=SC2086
timeout 30 xdotool key --delay 100 $xkeys2
if ! wait_for_end "$pid"; then
    echo "FAIL: the program did not end on Ctrl-End"; cat window2.out; exit 1
fi
cat window2.out
exit $rc
INNER
. "$support/x_window.sh"
run_in_xvfb 1280x1024x24 timeout 150 sh ./window.sh "$bin" "$xkeys" "$xkeys2" "$support/x_window.sh"
rc=$?
if [ $rc -ne 0 ]; then
    echo "FAIL: window run ended with $rc"
    cat xvfb.err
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
for ext in svg pdf png; do
    if [ ! -s verali-005.$ext ]; then
        echo "FAIL: Shift-F12 wrote no verali-005.$ext"
        exit 1
    fi
done
if ! grep -q '<svg' verali-005.svg || [ "$(head -c 5 verali-005.pdf)" != "%PDF-" ]; then
    echo "FAIL: Shift-F12's figures are not an SVG and a PDF"
    exit 1
fi
echo "window and headless screens are equal; Shift-F12 wrote the figures"
