#!/usr/bin/env bash
# Under Openbox, Help and About are borderless dialogs of the main window, centred on the
# screen, and stay above it however often the disabled main window is clicked.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wm_lib.sh"
budget 55

start_xvfb
start_openbox
start_app
find_main_window 20

focused() { [ "$(active_window)" = "$1" ]; }

# above INFO INFO_FRAME NAME WHERE: the X server and the window manager both stack INFO
# above the main window.
above() {
    x_above "$2" "$main_frame" || fail "$3 is below the main window on the screen after $4"
    wm_above "$1" "$main_window" || fail "Openbox stacks $3 below the main window after $4"
}
main_frame=$(frame_of "$main_window")

# row NAME TITLE BUTTON_X BUTTON_Y
row() {
    local name=$1 title=$2 info info_frame types spot
    click_main "$3" "$4"
    wait_until 10 "the $name window" window_shown "$title"
    info=$found_window
    info_frame=$(frame_of "$info")
    expect_centred "$info" "$name" "$INFO_W" "$INFO_H"
    window_geometry "$info_frame"
    [ "${win_w}x${win_h}" = "${INFO_W}x${INFO_H}" ] \
        || fail "$name: Openbox framed it at ${win_w}x${win_h}"
    [ "$(transient_for "$info")" = "$main_window" ] \
        || fail "$name: WM_TRANSIENT_FOR is '$(transient_for "$info")', not $main_window"
    types=$(window_types "$info")
    [ "$(head -n 1 <<<"$types")" = _NET_WM_WINDOW_TYPE_DIALOG ] \
        || fail "$name: _NET_WM_WINDOW_TYPE is '$(paste -sd, <<<"$types")'"
    above "$info" "$info_frame" "$name" "opening"

    # Each click first goes to the information window, so the window manager's answer to
    # the click on the disabled main window shows as a change of focus. The spots lie
    # outside the information window: the board, the panel, the frame, the close button.
    for spot in "33 33" "570 360" "$FRAME_X $FRAME_Y" "$CLOSE_X $CLOSE_Y"; do
        click_window "$info" 20 190
        wait_until 5 "Openbox to focus $name" focused "$info"
        # shellcheck disable=SC2086  # two numbers
        click_main $spot
        wait_until 5 "Openbox to focus the clicked main window" focused "$main_window"
        above "$info" "$info_frame" "$name" "a click at $spot of the main window"
    done
    running "$app_pid" || fail "the program ended while $name was open"

    click_window "$info" "$OK_X" "$OK_Y"
    wait_until 10 "OK to hide $name" window_gone "$title"
    echo "ok: $name: centred dialog of the main window, above it after four clicks on it"
}

row Help "$HELP_TITLE" "$HELP_X" "$HELP_Y"
row About "$ABOUT_TITLE" "$ABOUT_X" "$ABOUT_Y"
close_main 10
