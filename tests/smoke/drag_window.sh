#!/usr/bin/env bash
# Dragging the main window's wood moves the window by the dragged distance; a click on the
# wood and a drag from a label do not. Run as: drag_window.sh PROGRAM openbox|bare.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wm_lib.sh"
budget 55

mode=${2:-bare}
start_xvfb
case $mode in
    openbox) start_openbox ;;
    bare) ;;
    *) fail "unknown mode $mode" ;;
esac
start_app
find_main_window 20
settled_shot start 10

# row NAME X Y DX DY MOVES: drags from a point of the main window; MOVES is yes or no.
row() {
    local name=$1 dx=$4 dy=$5 want_x want_y
    want_x=$main_x want_y=$main_y
    if [ "$6" = yes ]; then
        want_x=$((main_x + dx)) want_y=$((main_y + dy))
    fi
    if [ "$dx" -eq 0 ] && [ "$dy" -eq 0 ]; then
        click_main "$2" "$3"
    else
        drag_main "$2" "$3" "$dx" "$dy"
    fi
    wait_until 5 "$name: the main window at $want_x,$want_y" main_at "$want_x" "$want_y"
    main_x=$want_x main_y=$want_y
    echo "ok: $name: main window at $main_x,$main_y"
}

# The window is where it should be after each row, so a row that moved it wrongly would
# show at the next row that moves it on purpose.
row click_on_panel "$PANEL_X" "$PANEL_Y" 0 0 no
row drag_panel "$PANEL_X" "$PANEL_Y" -150 90 yes
row click_on_frame "$FRAME_X" "$FRAME_Y" 0 0 no
row drag_frame "$FRAME_X" "$FRAME_Y" 120 -60 yes
row drag_from_label "$LABEL_X" "$LABEL_Y" 90 90 no
row drag_panel_again "$PANEL_X" "$PANEL_Y" 45 -75 yes

# The window shows the game where it now stands and takes moves there.
settled_shot moved-start 10
[ "$(ae start moved-start)" -eq 0 ] || fail "the moved window does not show the same game"
move_piece moved-start moved 1 8 1 7 10
close_main 10
echo "ok ($mode): the wood moves the window, a click and a label do not"
