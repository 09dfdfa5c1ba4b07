# Shared by the smoke tests: a private Xvfb, the program under it, xdotool and screenshots.
# Source it with the program's path as $1. Every wait is bounded; on failure the work folder
# (screenshots, logs) is kept and its path printed.
# shellcheck shell=bash

set -euo pipefail

# shellcheck disable=SC2034  # some are only used by the tests that source this file
{
    readonly SCREEN_W=1280 SCREEN_H=1024
    readonly MAIN_TITLE='^Игра: Вельтары$' MAIN_W=582 MAIN_H=416
    readonly HELP_TITLE='^Form2$' INFO_W=300 INFO_H=200
    # Buttons and the Help window's OK, in their windows' pixels.
    readonly CLOSE_X=552 CLOSE_Y=32 HELP_X=472 HELP_Y=32 RESTART_X=500 RESTART_Y=321
    readonly OK_X=150 OK_Y=160
    # The side panel's free wood, below its labels: always the arrow, and a drag handle.
    readonly PANEL_X=425 PANEL_Y=280
}

[ $# -ge 1 ] || {
    echo "usage: $0 PROGRAM" >&2
    exit 2
}
program=$(realpath "$1")
[ -x "$program" ] || {
    echo "FAIL: no program at $program" >&2
    exit 1
}
for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is not installed" >&2
        exit 1
    }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/veltary-smoke.XXXXXX")
xvfb_pid=''
watchdog_pid=''
app_pid=''
app_rc=''
app_wrapper=() # e.g. valgrind and its options
found_window=''
win_x='' win_y='' win_w='' win_h=''
main_x='' main_y=''

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# stop PID: TERM, then KILL if it lingers; reaps it.
stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 30); do
        running "$pid" || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local rc=$?
    trap - EXIT
    stop "$watchdog_pid"
    stop "$app_pid"
    stop "$xvfb_pid"
    if [ "$rc" -eq 0 ] || [ "$rc" -eq 77 ]; then
        rm -rf "$work"
    else
        echo "screenshots and logs kept in $work" >&2
        if [ -s "$work/app.err" ]; then
            echo "--- program's stderr:" >&2
            tail -n 40 "$work/app.err" >&2
        fi
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# A zombie still answers kill -0, so ask for the state.
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

# budget SECONDS: past this the test fails on its own, still cleaning up. Each tool call has
# its own short timeout, so the TERM is acted on soon.
budget() {
    local shell=$$
    (
        sleep "$1" &
        trap 'kill $! 2>/dev/null; exit 0' TERM
        wait $!
        echo "FAIL: the test ran out of its $1 s" >&2
        kill -TERM "$shell"
    ) &
    watchdog_pid=$!
}

# wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_until() {
    local limit=$1 what=$2
    shift 2
    local deadline=$(($(now_ms) + limit * 1000))
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "gave up after ${limit}s waiting for $what"
        sleep 0.1
    done
}

start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The display number arrives with a newline once the server accepts clients.
    wait_until 20 "Xvfb to start" grep -q '^[0-9][0-9]*$' "$work/display"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    # Keep the program off the developer's session: no session bus, private runtime folder.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=xcb
    park_pointer
}

# Runs the program, under app_wrapper if one is set.
start_app() {
    "${app_wrapper[@]}" "$program" >"$work/app.out" 2>>"$work/app.err" &
    app_pid=$!
    app_rc=
}

app_ended() { ! running "$app_pid"; }

# wait_app_exit SECONDS: sets app_rc.
wait_app_exit() {
    wait_until "$1" "the program to exit" app_ended
    app_rc=0
    wait "$app_pid" || app_rc=$?
    app_pid=
}

# window_shown TITLE_REGEX: sets found_window to the program's visible window of that title.
window_shown() {
    if app_ended; then
        wait_app_exit 1
        fail "the program ended early with exit code $app_rc"
    fi
    found_window=$(timeout 5 xdotool search --all --onlyvisible --pid "$app_pid" \
        --name "$1" 2>/dev/null) || return 1
    found_window=${found_window%%$'\n'*}
    [ -n "$found_window" ]
}

window_gone() { ! window_shown "$1"; }

# window_geometry ID: sets win_x win_y win_w win_h.
window_geometry() {
    local out key value
    out=$(timeout 5 xdotool getwindowgeometry --shell "$1") || fail "no geometry for window $1"
    while IFS='=' read -r key value; do
        case $key in
            X) win_x=$value ;;
            Y) win_y=$value ;;
            WIDTH) win_w=$value ;;
            HEIGHT) win_h=$value ;;
        esac
    done <<<"$out"
}

# expect_centred ID TITLE WIDTH HEIGHT
expect_centred() {
    window_geometry "$1"
    local want="${3}x${4}+$(((SCREEN_W - $3) / 2))+$(((SCREEN_H - $4) / 2))"
    local got="${win_w}x${win_h}+${win_x}+${win_y}"
    [ "$got" = "$want" ] || fail "$2 window at $got, expected $want"
}

# find_main SECONDS: waits for the main window, checks its place and remembers it.
find_main() {
    wait_until "$1" "the main window" window_shown "$MAIN_TITLE"
    expect_centred "$found_window" main "$MAIN_W" "$MAIN_H"
    main_x=$win_x
    main_y=$win_y
}

# Outside every window, so no hover state shows in screenshots.
park_pointer() { timeout 5 xdotool mousemove 0 0 >/dev/null; }

# click_at X Y: hover, left click at a point of the screen, then park the pointer.
click_at() {
    timeout 5 xdotool mousemove "$1" "$2" sleep 0.1 click 1 mousemove 0 0 \
        || fail "xdotool could not click at $1,$2"
}

# click_main X Y: at a point of the main window.
click_main() { click_at $((main_x + $1)) $((main_y + $2)); }

# click_window ID X Y
click_window() {
    window_geometry "$1"
    click_at $((win_x + $2)) $((win_y + $3))
}

# shot NAME: the main window's area of the screen, as $work/NAME.png. Light compression
# (-quality 10) makes a shot three times quicker.
# At a device pixel ratio above 1 set shot_scale to it: the window has that many more pixels.
shot_scale=1
shot() {
    timeout 10 import -window root \
        -crop "$((MAIN_W * shot_scale))x$((MAIN_H * shot_scale))+${main_x}+${main_y}" +repage \
        -quality 10 "$work/$1.png" || fail "screenshot $1 failed"
}

# ae A B: how many pixels of two pictures in $work differ.
ae() {
    local out rc=0
    out=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) || rc=$?
    [ "$rc" -le 1 ] || fail "compare $1 $2: $out"
    awk '{ printf "%d\n", $1 }' <<<"$out"
}

# cell_centre C R: sets cx cy, the centre of board cell (C, R) in the main window.
cell_centre() {
    cx=$((($1 - 1) * 50 + 33))
    cy=$((($2 - 1) * 50 + 33))
}

# cell SHOT C R NAME: crop of board cell (C, R) from a shot.
cell() {
    convert "$work/$1.png" -crop "50x50+$((($2 - 1) * 50 + 8))+$((($3 - 1) * 50 + 8))" +repage \
        "$work/$4.png"
}

# Drawn once it has many colours and two shots in a row agree.
drawn_and_still() {
    shot settle-b
    [ "$(convert "$work/settle-b.png" -format '%k' info:)" -gt 100 ] || return 1
    if [ -f "$work/settle-a.png" ] && [ "$(ae settle-a settle-b)" -eq 0 ]; then
        return 0
    fi
    mv "$work/settle-b.png" "$work/settle-a.png"
    return 1
}

# settled_shot NAME SECONDS
settled_shot() {
    rm -f "$work/settle-a.png"
    wait_until "$2" "the main window to be drawn" drawn_and_still
    mv "$work/settle-b.png" "$work/$1.png"
}

# piece_moved BEFORE AFTER FC FR TC TR: the piece that stood on (FC,FR) in shot BEFORE has
# left it in shot AFTER and shows on (TC,TR) there, pixel for pixel, whatever lies beneath.
piece_moved() {
    cell "$1" "$3" "$4" from-before
    cell "$2" "$3" "$4" from-after
    cell "$2" "$5" "$6" to-after
    # The pixels that changed on the cell left are the piece's own.
    compare -fuzz 0 "$work/from-before.png" "$work/from-after.png" -compose src \
        -highlight-color white -lowlight-color black "$work/mask.png" 2>/dev/null || true
    local piece
    piece=$(convert "$work/mask.png" -format '%[fx:round(mean*w*h)]' info:)
    [ "$piece" -ge 400 ] || return 1
    convert "$work/from-before.png" "$work/mask.png" -compose multiply -composite "$work/m1.png"
    convert "$work/to-after.png" "$work/mask.png" -compose multiply -composite "$work/m2.png"
    [ "$(ae m1 m2)" -le $((piece / 20)) ]
}

# move_piece BEFORE AFTER FC FR TC TR SECONDS: clicks the centre of (TC,TR) and waits until
# shot AFTER shows the piece moved there from (FC,FR).
move_piece() {
    cell_centre "$5" "$6"
    click_main "$cx" "$cy"
    wait_until "$7" "the piece on ($3,$4) to show on ($5,$6)" shot_shows_move "$@"
}

shot_shows_move() {
    shot "$2"
    piece_moved "$1" "$2" "$3" "$4" "$5" "$6"
}

# close_main SECONDS: clicks the close button and expects exit code 0 within SECONDS.
close_main() {
    click_main "$CLOSE_X" "$CLOSE_Y"
    wait_app_exit "$1"
    [ "$app_rc" -eq 0 ] || fail "the program exited with code $app_rc after its close button"
}
