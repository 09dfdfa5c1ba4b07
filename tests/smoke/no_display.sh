#!/usr/bin/env bash
# Without a display the program says in one line which display it could not use and why,
# and fails without a core dump: with DISPLAY unset, and with a display nobody serves.
set -euo pipefail
program=$(realpath "$1")
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# A display number no X server on this machine holds a lock for.
absent=4242
while [ -e "/tmp/.X${absent}-lock" ] || [ -e "/tmp/.X11-unix/X${absent}" ]; do
    absent=$((absent + 1))
done

rc=0
fail() {
    echo "FAIL: $row: $* (exit code $rc); stderr was:" >&2
    cat "$err" >&2
    exit 1
}

# row NAME PATTERN [VAR=VALUE...]: runs the program without any display but the given
# variables; its one line must match the extended regular expression PATTERN.
row() {
    row=$1
    local pattern=$2
    shift 2
    rc=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout -k 2 10 "$program" \
        >/dev/null 2>"$err" || rc=$?
    [ "$rc" -ne 0 ] || fail "the program succeeded without a display"
    case $rc in 124 | 137) fail "the program hung without a display" ;; esac
    # 128+N means signal N: 134 is SIGABRT, 139 SIGSEGV, both with a core dump.
    [ "$rc" -lt 128 ] || fail "the program died of signal $((rc - 128))"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "expected exactly one line on stderr"
    grep -q '^veltary: ' "$err" || fail "the message does not start with 'veltary: '"
    grep -qiE "$pattern" "$err" || fail "the message does not match /$pattern/"
    grep -qi 'reinstall' "$err" && fail "the message blames the installation"
    echo "ok: $row: exit code $rc, stderr: $(cat "$err")"
}

row display_unset 'DISPLAY.* not set'
row display_empty 'DISPLAY.* not set' DISPLAY=
row display_absent ":${absent}\b.*cannot be reached" DISPLAY=":${absent}"
