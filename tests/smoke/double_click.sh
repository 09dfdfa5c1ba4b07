#!/usr/bin/env bash
# A habitual double click on an empty cell from which the other rook could then take the
# mover: exactly one move, and no Results window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pointer_lib.sh"
budget 70

start_xvfb
new_game_for . yes
take_references
play_quiet_moves
movers
other_col=$oc other_row=$or
hover_last_target
shot before
# Well inside the double-click time of every platform theme.
timeout 5 xdotool click --repeat 2 --delay 60 1 || fail "xdotool could not double-click"

# The pointer's next move is handled after both clicks: once the side panel's arrow shows,
# whatever the clicks did has been done.
hover_main "$PANEL_X" "$PANEL_Y"
wait_until 10 "the arrow over the side panel" pointer_is "$arrow_shape"
window_gone "$RESULTS_TITLE" || fail "the double click opened the Results window"
shot after
piece_moved before after "$from_col" "$from_row" "$to_col" "$to_row" \
    || fail "the rook on ($from_col,$from_row) is not on ($to_col,$to_row) after the double click"
cell before "$other_col" "$other_row" other-before
cell after "$other_col" "$other_row" other-after
[ "$(ae other-before other-after)" -eq 0 ] \
    || fail "the other rook's cell ($other_col,$other_row) changed: it was taken"
close_main 10
echo "ok: a double click on ($to_col,$to_row) made one move; ($other_col,$other_row) untouched"
