# shellcheck shell=sh disable=SC2034,SC2154  # sets pid and rc, reads bin, for its callers
# Shell functions for the tests that drive the real window under Xvfb
# (tests/platform_backend/sdl_smoke.sh, sdl_pointer.sh), sourced by the
# scripts they run inside xvfb-run. Written for a loaded machine: every wait
# polls with a deadline instead of trusting one try, and a window is found by
# its program's process id, so that a window of an earlier run that is still
# going away is never the one typed at.

# start_window OUT ARGS...: starts the program ($bin) on the X display with
# ARGS, its output to OUT; sets pid. Under AddressSanitizer, leak checking is
# off for the window: D-Bus and the GL driver SDL loads keep allocations to
# the end (the headless tests check the program's own memory). Memory errors
# are still reported.
start_window() {
    out=$1
    shift
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=x11 \
        "$bin" "$@" </dev/null >"$out" 2>&1 &
    pid=$!
}

# find_window PID: prints the id of the program's window once it is mapped
# (viewable), polling for up to 30 s; fails when the program ends first or
# the time runs out. A search that fails (xdotool ends on an X error when a
# window it reads goes away meanwhile) is tried again.
find_window() {
    n=0
    while [ $n -lt 300 ]; do
        w=$(xdotool search --all --onlyvisible --pid "$1" --name '^Verali$' 2>/dev/null | head -n 1)
        if [ -n "$w" ]; then
            echo "$w"
            return 0
        fi
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
        n=$((n + 1))
    done
    return 1
}

# wait_for_file FILE: waits up to 30 s for FILE to exist with some bytes.
wait_for_file() {
    n=0
    while [ ! -s "$1" ] && [ $n -lt 300 ]; do
        sleep 0.1
        n=$((n + 1))
    done
    [ -s "$1" ]
}

# wait_for_end PID: waits up to 30 s for the program to end; fails (and ends
# it) when it does not. Its exit status is then in rc.
wait_for_end() {
    n=0
    while kill -0 "$1" 2>/dev/null && [ $n -lt 300 ]; do
        sleep 0.1
        n=$((n + 1))
    done
    if kill -0 "$1" 2>/dev/null; then
        kill "$1"
        wait "$1"
        rc=1
        return 1
    fi
    wait "$1"
    rc=$?
    return 0
}

# run_in_xvfb SCREEN COMMAND...: runs COMMAND (in the current folder) on a
# new Xvfb display of SCREEN (e.g. 1280x1024x24) and returns its status;
# Xvfb's messages go to xvfb.err. Not xvfb-run -a: its free number is the
# lowest one from 99 with no lock file in /tmp, and where /tmp and the
# network (the servers' abstract sockets) are shared with other process
# namespaces, as on a shared build machine, a server there takes a lock it
# cannot see the owner of as stale, and a client of ours can reach another's
# server and be refused. So the number is drawn at random from 1000-30999,
# skipped when /tmp or /proc/net/unix show it in use, and the command runs
# only once a client of ours has been let in; otherwise another number is
# tried, up to 8 times. The server runs with -noreset: by default it resets
# whenever its last client leaves (between two programs, after the check),
# and a client that connects during a reset is refused, which on a loaded
# machine happened to about 1 in 80 connections.
run_in_xvfb() {
    screen=$1
    shift
    tries=0
    while [ $tries -lt 8 ]; do
        tries=$((tries + 1))
        num=$(($(od -An -N2 -tu2 /dev/urandom) % 30000 + 1000))
        if [ -e /tmp/.X$num-lock ] || [ -e /tmp/.X11-unix/X$num ] ||
            grep -q "/tmp/.X11-unix/X$num\$" /proc/net/unix 2>/dev/null; then
            continue
        fi
        rm -f xvfb.ok
        xvfb-run -n "$num" -e xvfb.err -s "-screen 0 $screen -nolisten tcp -noreset" \
            sh -c 'xdotool getmouselocation >/dev/null 2>&1 || exit 1; : >xvfb.ok; exec "$@"' \
            sh "$@"
        status=$?
        [ -f xvfb.ok ] && return $status
        echo "(display :$num could not be used; trying another)" >>xvfb.err
    done
    echo "no Xvfb display could be used" >>xvfb.err
    return 1
}
