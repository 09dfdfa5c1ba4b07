#!/usr/bin/env bash
# A click that moves a rook under a still mouse: the pointer the X server then shows is the
# verdict for the side now to move over the rook that came under it, a hand only where that
# side may take it. One fresh program per case.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pointer_lib.sh"
budget 140

# name, what the landing cell holds (. empty, P pawn), whether the other rook may then take
# the mover there.
cases=(
    "empty-cell-out-of-reach . no"
    "empty-cell-within-reach . yes"
    "capture-out-of-reach P no"
    "capture-within-reach P yes"
)

start_xvfb
for row in "${cases[@]}"; do
    read -r name kind taken <<<"$row"
    new_game_for "$kind" "$taken"
    [ -n "$hand_shape" ] || take_references
    play_quiet_moves
    hover_last_target
    shot before
    timeout 5 xdotool click 1 || fail "$name: xdotool could not click"
    wait_until 10 "$name: the move to ($to_col,$to_row)" shot_shows_move before after \
        "$from_col" "$from_row" "$to_col" "$to_row"
    want=$arrow_shape
    [ "$taken" = no ] || want=$hand_shape
    got=$(pointer)
    [ "$got" = "$want" ] || fail "$name: after the move to ($to_col,$to_row) the pointer is" \
        "$(pointer_name "$got"), expected $(pointer_name "$want")"
    echo "ok: $name: ($from_col,$from_row) to ($to_col,$to_row), then $(pointer_name "$got")"
    close_main 10
done
