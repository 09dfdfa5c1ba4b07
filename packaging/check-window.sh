#!/usr/bin/env bash
# Starts the program under a private Xvfb and checks that its main window carries the class
# the desktop entry names (StartupWMClass), so docks group it with the entry, and an icon.
# Usage: check-window.sh PROGRAM DESKTOP_FILE
set -uo pipefail
program=$1
desktop=$2
[ -n "${VELTARY_XVFB_PID:-}" ] || exec "$(dirname "$0")/../scripts/with-xvfb" bash "$0" "$@"

tmp=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

"$program" >"$tmp/program.log" 2>&1 &
program_pid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Игра: Вельтары$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    cat "$tmp/program.log"
    echo "FAIL: the main window did not appear"
    exit 1
fi

failures=0
wm_class=$(xprop -id "$window" WM_CLASS)
echo "$wm_class"
# WM_CLASS(STRING) = "instance", "class": docks match the class against StartupWMClass.
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [ -z "$class" ] || [ "$class" != "$wanted" ]; then
    echo "FAIL: window class '$class' differs from StartupWMClass '$wanted' in $desktop"
    failures=$((failures + 1))
fi
icon=$(xprop -id "$window" _NET_WM_ICON)
if ! grep -q 'Icon (64 x 64)' <<<"$icon"; then
    echo "FAIL: the main window carries no 64 x 64 icon"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "window checks passed"
