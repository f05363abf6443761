#!/bin/sh
# The program speaking through the real speech-dispatcher: a private
# speech-dispatcher started here (its own socket and configuration, the
# generic output module writing every text it is given to a file, audio to
# ALSA's null device), the program in its window under Xvfb with --speak and
# --transcript, keys typed with xdotool. What the service was given must be
# the transcript's lines: the main menu, then the New Example menu. Exit 77
# (skipped) when a tool is missing.
# Usage: speech_dispatcher.sh PATH/TO/verali
set -u
bin=$1
for tool in xvfb-run xdotool timeout speech-dispatcher; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || { echo "skipped: no sd_generic"; exit 77; }
work=$(mktemp -d)
spd=""
cleanup() {
    [ -n "$spd" ] && kill "$spd" 2>/dev/null
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
mkdir -p conf/modules log

cat >conf/speechd.conf <<CONF
LogLevel 3
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "en"
CONF
cat >conf/modules/file.conf <<CONF
GenericExecuteSynth "echo \'\$DATA\' >> $work/spoken.txt"
AddVoice "en" "MALE1" "m"
GenericLanguage "en" "en"
CONF

speech-dispatcher -s -c unix_socket -S "$work/sock" -C "$work/conf" -L "$work/log" \
    -P "$work/pid" -t 60 >spd.out 2>&1 &
spd=$!
n=0
while [ ! -S "$work/sock" ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
if [ ! -S "$work/sock" ]; then
    echo "FAIL: speech-dispatcher did not start"; cat spd.out log/*.log; exit 1
fi

cat >window.sh <<'INNER'
#!/bin/sh
# Inside xvfb-run: the program with speech, N for the New Example menu, then
# Esc and Ctrl-End once the service has said its title.
bin=$1
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=x11 \
    "$bin" --seed 7 --scale 1 --speak --transcript transcript.txt </dev/null >window.out 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Verali$' | head -n 1)
if [ -z "$wid" ]; then
    echo "FAIL: no window"; kill "$pid" 2>/dev/null; cat window.out; exit 1
fi
timeout 10 xdotool windowfocus --sync "$wid" || true
n=0
while ! grep -q "^Main Menu$" spoken.txt 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
timeout 10 xdotool key n
n=0
while ! grep -q "^R, Rotation$" spoken.txt 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
timeout 10 xdotool key --delay 100 Escape ctrl+End
n=0
while kill -0 "$pid" 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not end on Ctrl-End"; kill "$pid"; cat window.out; exit 1
fi
wait "$pid"
rc=$?
cat window.out
exit $rc
INNER
SPEECHD_ADDRESS="unix_socket:$work/sock" \
    timeout 90 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh ./window.sh "$bin"
rc=$?
if [ $rc -ne 0 ]; then
    echo "FAIL: window run ended with $rc"; exit 1
fi
echo "--- said by speech-dispatcher:"; cat spoken.txt
for line in "Main Menu" "N, New; G, Graph; D, Delete" "New Example" "S, Second-degree eq" \
    "R, Rotation"; do
    if ! grep -qxF "$line" spoken.txt; then
        echo "FAIL: speech-dispatcher was not given \"$line\""; exit 1
    fi
    if ! grep -qxF "$line" transcript.txt; then
        echo "FAIL: the transcript lacks \"$line\""; exit 1
    fi
done
# The New Example menu said whole, in the transcript's order (the main menu
# before it may be cut short: the key that opened the menu interrupts it).
sed -n '/^New Example$/,/^R, Rotation$/p' spoken.txt >said-menu.txt
sed -n '/^New Example$/,/^R, Rotation$/p' transcript.txt >shown-menu.txt
if ! cmp -s said-menu.txt shown-menu.txt; then
    echo "FAIL: the New Example menu was said otherwise than the transcript has it"
    diff said-menu.txt shown-menu.txt
    exit 1
fi
echo "speech-dispatcher said the transcript's lines"
