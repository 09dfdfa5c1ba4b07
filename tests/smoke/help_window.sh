#!/usr/bin/env bash
# The Help button shows Form2 centred over a disabled main window; OK hides it again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
budget 50

start_xvfb
start_app
find_main 20
click_main "$HELP_X" "$HELP_Y"
wait_until 10 "the Help window" window_shown "$HELP_TITLE"
expect_centred "$found_window" Help "$INFO_W" "$INFO_H"
help_x=$win_x
help_y=$win_y

# The main window is disabled now, so its close button must do nothing. The OK click is
# handled after it, so once Help is gone the close click has been handled too.
click_main "$CLOSE_X" "$CLOSE_Y"
click_at $((help_x + OK_X)) $((help_y + OK_Y))
help_hidden() {
    running "$app_pid" || fail "the close button worked while Help was open"
    window_gone "$HELP_TITLE"
}
wait_until 10 "OK to hide the Help window" help_hidden
window_shown "$MAIN_TITLE" || fail "the main window went away while Help was open"

close_main 10
echo "ok: Help centred ${INFO_W}x${INFO_H} over a disabled main window, OK hid it, exit code 0"
