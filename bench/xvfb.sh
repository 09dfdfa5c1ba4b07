# Sourced by the bench scripts: one private Xvfb for the whole run, stopped on exit.
# shellcheck shell=bash

start_xvfb() {
    command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 2; }
    bench_tmp=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$bench_tmp/display" 2>/dev/null &
    xvfb_pid=$!
    trap stop_xvfb EXIT
    local _
    for _ in $(seq 200); do
        [ -s "$bench_tmp/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 2; }
        sleep 0.05
    done
    DISPLAY=:$(tr -d '\n' <"$bench_tmp/display")
    export DISPLAY
    export QT_QPA_PLATFORM=xcb
}

stop_xvfb() {
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$bench_tmp"
}
