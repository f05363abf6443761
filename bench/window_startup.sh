#!/bin/sh
# The window's start-up under Xvfb: the time from launching the program to its
# first frame on the screen (the program prints that moment when VERALI_TIMING
# is set) and the peak resident memory of the running program, for a screen
# size and the program's own options. Runs the program RUNS times and prints
# the median time and the largest peak.
# Usage: bench/window_startup.sh PATH/TO/verali WIDTHxHEIGHT [RUNS] [options...]
set -eu
bin=$1
screen=$2
runs=${3:-5}
shift 3 || shift $#
command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/one.sh" <<'INNER'
#!/bin/sh
# One start: launch, wait for the first frame, read the peak memory, end.
bin=$1; shift
out=$(mktemp)
start=$(python3 -c 'import time; print("%.3f" % (time.clock_gettime(time.CLOCK_MONOTONIC) * 1e3))')
VERALI_TIMING=1 "$bin" "$@" </dev/null 2>"$out" &
pid=$!
n=0
while ! grep -q 'first frame' "$out" && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
sleep 0.5
peak=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
kill "$pid"; wait "$pid" 2>/dev/null
frame=$(sed -n 's/.*first frame at \([0-9.]*\) ms.*/\1/p' "$out")
python3 -c "print('%.1f %s' % ($frame - $start, '$peak'))"
rm -f "$out"
INNER
i=0
while [ $i -lt "$runs" ]; do
    xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" sh "$work/one.sh" "$bin" "$@" >>"$work/results"
    i=$((i + 1))
done
sort -n "$work/results" | awk -v screen="$screen" '
    { t[NR] = $1; if ($2 > peak) peak = $2 }
    END { printf "%s: first frame %.1f ms (median of %d), peak RSS %d KiB\n", screen, t[int((NR + 1) / 2)], NR, peak }'
