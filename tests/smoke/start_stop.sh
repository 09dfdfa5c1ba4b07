#!/usr/bin/env bash
# Thirty starts and closes in a row under one X server: each ends through the close button
# with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# About 30 s on an idle machine; twice that next to the other tests on two cores.
budget 110

readonly ROUNDS=30
start_xvfb
for round in $(seq "$ROUNDS"); do
    start_app
    find_main 20
    click_main "$CLOSE_X" "$CLOSE_Y"
    wait_app_exit 10
    [ "$app_rc" -eq 0 ] || fail "round $round: exit code $app_rc"
done
echo "ok: $ROUNDS starts and closes, exit code 0 each time"
