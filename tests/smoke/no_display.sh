#!/usr/bin/env bash
# Without any display the program says why in one line and fails without a core dump.
set -euo pipefail
program=$(realpath "$1")
err=$(mktemp)
trap 'rm -f "$err"' EXIT

rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout -k 2 10 "$program" \
    >/dev/null 2>"$err" || rc=$?
fail() {
    echo "FAIL: $* (exit code $rc); stderr was:" >&2
    cat "$err" >&2
    exit 1
}
[ "$rc" -ne 0 ] || fail "the program succeeded without a display"
case $rc in 124 | 137) fail "the program hung without a display" ;; esac
# 128+N means signal N: 134 is SIGABRT, 139 SIGSEGV, both with a core dump.
[ "$rc" -lt 128 ] || fail "the program died of signal $((rc - 128))"
[ "$(wc -l <"$err")" -eq 1 ] || fail "expected exactly one line on stderr"
grep -q '^veltary: ' "$err" || fail "the message does not start with 'veltary: '"
echo "ok: exit code $rc, stderr: $(cat "$err")"
