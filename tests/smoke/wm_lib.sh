# Sourced after lib.sh: Openbox inside the test's own Xvfb, and what the X server and the
# window manager say about the program's windows. Window ids are decimal, as xdotool gives.
# shellcheck shell=bash disable=SC2154  # lib.sh, sourced first, sets work, main_x and the like

# shellcheck disable=SC2034  # some are only used by the tests that source this file
{
    readonly ABOUT_TITLE='^Form3$'
    readonly ABOUT_X=512 ABOUT_Y=32
    # Wood of the main window: the frame left of the board (the side panel is in lib.sh).
    readonly FRAME_X=3 FRAME_Y=200
    # A label of the side panel ("Ходит:").
    readonly LABEL_X=440 LABEL_Y=80
}

for tool in xprop xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

wm_pid=''

# lib.sh's clean-up, with the window manager stopped before its X server.
stop_wm_then_cleanup() {
    local rc=$?
    set +e
    stop "$wm_pid"
    (exit "$rc")
    cleanup
}
trap stop_wm_then_cleanup EXIT

# Openbox with its stock settings (Alt+F4 closes, a click focuses and raises), kept off the
# developer's own configuration.
start_openbox() {
    command -v openbox >/dev/null || fail "openbox is not installed"
    export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
    export XDG_DATA_HOME="$work/data"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_until 10 "Openbox to manage the screen" wm_managing
}

wm_managing() {
    running "$wm_pid" || fail "Openbox ended: $(tail -n 3 "$work/openbox.log")"
    local check
    check=$(timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    check=${check##*# }
    [[ $check == 0x* ]] || return 1
    timeout 5 xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
}

hex_to_decimal() { printf '%d\n' "$1"; }

# transient_for ID: the window named by its WM_TRANSIENT_FOR, or nothing.
transient_for() {
    local out
    out=$(timeout 5 xprop -id "$1" WM_TRANSIENT_FOR) || fail "xprop failed on window $1"
    [[ $out == *'window id # '* ]] || return 0
    hex_to_decimal "${out##*# }"
}

# window_types ID: its _NET_WM_WINDOW_TYPE atoms in order of preference, one a line.
window_types() {
    local out
    out=$(timeout 5 xprop -id "$1" _NET_WM_WINDOW_TYPE) || fail "xprop failed on window $1"
    [[ $out == *' = '* ]] || return 0
    tr -d ' ' <<<"${out#* = }" | tr ',' '\n'
}

# frame_of ID: the child of the root window that holds ID: the window manager's frame, or
# the window itself without a window manager.
frame_of() {
    local id out parent
    id=$(printf '0x%x' "$1")
    for _ in 1 2 3 4 5 6; do
        out=$(timeout 5 xwininfo -id "$id" -children) || fail "xwininfo failed on window $id"
        parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$out")
        if grep -q '^ *Parent window id: .*(the root window)' <<<"$out"; then
            hex_to_decimal "$id"
            return 0
        fi
        id=$parent
    done
    fail "no top-level window above $1"
}

# x_stacking: the root window's children as the X server stacks them, top-most first.
x_stacking() {
    local ids
    ids=$(timeout 5 xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f][0-9a-f]*\) .*/\1/p') \
        || fail "xwininfo failed on the root"
    # shellcheck disable=SC2086  # one id a word
    printf '%d\n' $ids
}

# position_in LIST ITEM: 1-based line of ITEM in LIST, or nothing.
position_in() { grep -n -x -- "$2" <<<"$1" | head -n 1 | cut -d: -f1; }

# x_above A B: on the X server, top-level window A is stacked above B (see frame_of).
x_above() {
    local order a b
    order=$(x_stacking)
    a=$(position_in "$order" "$1")
    b=$(position_in "$order" "$2")
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}

# wm_above A B: the window manager's _NET_CLIENT_LIST_STACKING (bottom to top) has A above B.
wm_above() {
    local out order a b
    out=$(timeout 5 xprop -root _NET_CLIENT_LIST_STACKING) || fail "xprop failed on the root"
    # shellcheck disable=SC2046  # one id a word
    order=$(printf '%d\n' $(tr ',' ' ' <<<"${out##*# }"))
    a=$(position_in "$order" "$1")
    b=$(position_in "$order" "$2")
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}

# active_window: the window manager's _NET_ACTIVE_WINDOW.
active_window() {
    local out
    out=$(timeout 5 xprop -root _NET_ACTIVE_WINDOW) || fail "xprop failed on the root"
    hex_to_decimal "${out##*# }"
}

# drag_main X Y DX DY: presses the left button at a point of the main window, moves the
# pointer by DX,DY in three steps, releases it there and parks the pointer.
drag_main() {
    local x=$((main_x + $1)) y=$((main_y + $2))
    timeout 5 xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1 \
        mousemove $((x + $3 / 3)) $((y + $4 / 3)) sleep 0.1 \
        mousemove $((x + $3 * 2 / 3)) $((y + $4 * 2 / 3)) sleep 0.1 \
        mousemove $((x + $3)) $((y + $4)) sleep 0.1 mouseup 1 mousemove 0 0 \
        || fail "xdotool could not drag from $x,$y"
}

# main_at X Y: the main window's client area stands at X,Y of the screen.
main_at() {
    window_geometry "$main_window"
    [ "$win_x" -eq "$1" ] && [ "$win_y" -eq "$2" ]
}

# find_main_window SECONDS: find_main, and the main window's id in main_window.
main_window=''
find_main_window() {
    find_main "$1"
    main_window=$found_window
}
