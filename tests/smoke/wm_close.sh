#!/usr/bin/env bash
# Under Openbox, Alt+F4 on Help does what its OK does: the game goes on, and a move on the
# board works. Alt+F4 on the main window then ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wm_lib.sh"
budget 55

start_xvfb
start_openbox
start_app
find_main_window 20
settled_shot start 10

focused() { [ "$(active_window)" = "$1" ]; }

click_main "$HELP_X" "$HELP_Y"
wait_until 10 "the Help window" window_shown "$HELP_TITLE"
help=$found_window
wait_until 5 "Openbox to focus Help" focused "$help"
timeout 5 xdotool key alt+F4 || fail "xdotool could not press Alt+F4"
wait_until 10 "Alt+F4 to hide Help" window_gone "$HELP_TITLE"

# (1,7) is empty or holds a pawn: a legal target for the white rook either way.
move_piece start moved 1 8 1 7 10
echo "ok: Alt+F4 hid Help and the board took a move"

wait_until 5 "Openbox to focus the main window" focused "$main_window"
timeout 5 xdotool key alt+F4 || fail "xdotool could not press Alt+F4"
wait_app_exit 10
[ "$app_rc" -eq 0 ] || fail "the program exited with code $app_rc after Alt+F4"
echo "ok: Alt+F4 on the main window ended the program with exit code 0"
