#!/bin/sh
# The pointer in the real window under Xvfb: xdotool moves the pointer onto
# the main menu's "New", then onto "points" of "5 points", then clicks twice
# in the five-point menu's graph window; F12's screenshots of the first
# screen and after each click are compared with the headless back-end's
# screens for the same clicks (click:X,Y at the framebuffer pixel), which
# are compared in turn with the screens of the keys the words stand for
# (N, 5). The window runs at scale 1,
# at scale 2, resized to 1400x960, where the scale-2 picture has black bars
# at its sides, and full screen on a 1400x960 screen, the same picture.
# Exit 77 (skipped) when Xvfb or xdotool is not installed.
# Usage: sdl_pointer.sh PATH/TO/verali
set -u
bin=$1
support=$(cd "$(dirname "$0")/../support" && pwd)
for tool in xvfb-run xdotool timeout cmp; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# Framebuffer pixels (640x480) of the main menu's "New", of "points" in the
# New Example menu, and of two places in the graph window.
clicks="30,255 90,111 500,150 260,400"

script=""
n=1
for c in $clicks; do
    script="$script click:$c snap:click-$n.png"
    n=$((n + 1))
done
echo "$script Ctrl-End" >clicks.txt
echo "snap:keys-0.png N snap:keys-1.png 5 snap:keys-2.png Ctrl-End" >keys.txt
for k in keys clicks; do
    if ! timeout 30 "$bin" --headless --seed 7 --keys $k.txt </dev/null; then
        echo "FAIL: headless run of $k.txt"
        exit 1
    fi
done
for n in 1 2; do
    if ! cmp keys-$n.png click-$n.png; then
        echo "FAIL: headless click $n differs from its key"
        exit 1
    fi
done

cat >window.sh <<'INNER'
#!/bin/sh
# Runs inside xvfb-run: one run of the program with the options given, its
# window resized when a size is given, then clicked at the framebuffer
# pixels given, F12 after each click, Ctrl-End.
bin=$1
. "$2"
opts=$3
resize=$4
want=$5
clicks=$6
# shellcheck disable=SC2086
start_window window.out --seed 7 $opts
if ! wid=$(find_window "$pid"); then
    echo "FAIL: no window"; kill "$pid" 2>/dev/null; cat window.out; exit 1
fi
timeout 10 xdotool windowfocus --sync "$wid" || true
[ "$resize" = - ] || timeout 10 xdotool windowsize "$wid" "${resize%x*}" "${resize#*x}"
n=0
while [ $n -lt 100 ]; do
    g=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=' |
        cut -d= -f2 | tr '\n' 'x')
    [ "$g" = "${want}x" ] && break
    sleep 0.1
    n=$((n + 1))
done
if [ "$g" != "${want}x" ]; then
    echo "FAIL: window is ${g%x}, not $want"; kill "$pid"; exit 1
fi
# The picture's place in the window: whole-number scales fill it, and a
# window wider than 4:3 centres it between black bars.
ww=${want%x*}
wh=${want#*x}
s=$((wh / 480))
left=$(((ww - 640 * s) / 2))
top=$(((wh - 480 * s) / 2))
# A first F12, waited for, so that the program has handled the window's
# change of size (full screen, xdotool's) before the first click comes.
timeout 10 xdotool key F12
if ! wait_for_file verali-001.png; then
    echo "FAIL: no screenshot of the first screen"; kill "$pid"; cat window.out; exit 1
fi
for c in $clicks; do
    x=$((left + ${c%,*} * s + s / 2))
    y=$((top + ${c#*,} * s + s / 2))
    timeout 10 xdotool mousemove --window "$wid" "$x" "$y" click 1
    timeout 10 xdotool key F12
done
timeout 10 xdotool key ctrl+End
if ! wait_for_end "$pid"; then
    echo "FAIL: the program did not end on Ctrl-End"; cat window.out; exit 1
fi
cat window.out
exit $rc
INNER

. "$support/x_window.sh"
count=$(echo "$clicks" | wc -w)
# Each run: the program's options, the X screen, the size the window is
# given (- for none) and the size it must have then.
for run in "--scale:1 1600x1200 - 640x480" "--scale:2 1600x1200 - 1280x960" \
    "--scale:2 1600x1200 1400x960 1400x960" "--fullscreen 1400x960 - 1400x960"; do
    # shellcheck disable=SC2086
    set -- $run
    opts=$(echo "$1" | tr ':' ' ')
    name="$1 $3"
    rm -f verali-*.png
    run_in_xvfb "$2x24" timeout 120 \
        sh ./window.sh "$bin" "$support/x_window.sh" "$opts" "$3" "$4" "$clicks"
    rc=$?
    if [ $rc -ne 0 ]; then
        echo "FAIL: window run $name ended with $rc"
        cat xvfb.err
        exit 1
    fi
    cp keys-0.png click-0.png
    n=0
    while [ $n -le "$count" ]; do
        shot=verali-00$((n + 1)).png
        if [ ! -f $shot ]; then
            echo "FAIL: F12 number $((n + 1)) in run $name wrote no $shot"
            exit 1
        fi
        if ! cmp click-$n.png $shot; then
            echo "FAIL: the window's screenshot $n in run $name differs from the headless screen"
            exit 1
        fi
        n=$((n + 1))
    done
done
echo "window clicks and headless screens are equal"
