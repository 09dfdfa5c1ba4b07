# Shared by the smoke tests that read the pointer the X server shows. Source it after lib.sh,
# with the xcursor helper's path as $2. The board is read from a screenshot (pawns by their
# red), the rooks from the moves the test itself made; a small referee of rook moves then
# plans the position a test needs.
# shellcheck shell=bash disable=SC2154  # lib.sh, sourced first, sets work, main_x and the like

# shellcheck disable=SC2034  # some are only used by the tests that source this file
{
    # Always a hand: the site link (the side panel, always an arrow, is in lib.sh).
    readonly LINK_X=440 LINK_Y=400
    readonly RESULTS_TITLE='^Form4$'
}

[ $# -ge 2 ] || {
    echo "usage: $0 PROGRAM XCURSOR" >&2
    exit 2
}
xcursor=$(realpath "$2")
[ -x "$xcursor" ] || fail "no xcursor helper at $xcursor"

hand_shape='' arrow_shape='' pawn_count=0
white_col=1 white_row=8 black_col=8 black_row=1 side=0 # side 0: white to move
declare -A board # [col,row]: . empty, P pawn, W white rook, B black rook
plan=()           # cells to click, "col row" each, the last one the move under test

# The pointer image shown now, as one line.
pointer() { timeout 5 "$xcursor" || fail "could not read the pointer from the X server"; }
pointer_is() { [ "$(pointer)" = "$1" ]; }
pointer_is_not() { [ "$(pointer)" != "$1" ]; }

# hand, arrow or the line itself, for messages.
pointer_name() {
    case $1 in
        "$hand_shape") echo hand ;;
        "$arrow_shape") echo arrow ;;
        *) echo "$1" ;;
    esac
}

# hover_main X Y: moves the pointer to a point of the main window, nothing else.
hover_main() {
    timeout 5 xdotool mousemove $((main_x + $1)) $((main_y + $2)) >/dev/null \
        || fail "xdotool could not move the pointer to $1,$2"
}

# The arrow and the hand as this X server draws them, from controls whose pointer never
# changes. The pointer starts parked outside every window, over the root's own shape.
take_references() {
    park_pointer
    local root
    root=$(pointer)
    hover_main "$PANEL_X" "$PANEL_Y"
    wait_until 10 "the arrow over the side panel" pointer_is_not "$root"
    arrow_shape=$(pointer)
    hover_main "$LINK_X" "$LINK_Y"
    wait_until 10 "the hand over the link" pointer_is_not "$arrow_shape"
    hand_shape=$(pointer)
    [ "$hand_shape" != "$root" ] || fail "the link shows the root window's pointer"
    park_pointer
}

# read_board SHOT: a cell holds a pawn when a good part of it is the pawns' red. Sets
# pawn_count.
read_board() {
    board=()
    pawn_count=0
    local c r v
    while read -r c r v; do
        if [ "$v" -ge 5 ]; then
            board[$c,$r]=P
            pawn_count=$((pawn_count + 1))
        else
            board[$c,$r]=.
        fi
    done < <(convert "$work/$1.png" -crop 400x400+8+8 +repage \
        -fx '(r>0.55 && g<0.35 && b<0.3) ? 1 : 0' -colorspace gray -scale 8x8 -depth 8 txt:- \
        | awk -F'[,:( ]+' '$1 ~ /^[0-9]+$/ { print $1 + 1, $2 + 1, $3 }')
    [ "${#board[@]}" -eq 64 ] || fail "read ${#board[@]} cells from shot $1"
    for c in "$white_col,$white_row" "$black_col,$black_row"; do
        [ "${board[$c]}" = . ] || fail "shot $1 shows pawn red on the rook at ($c)"
    done
    board[$white_col,$white_row]=W
    board[$black_col,$black_row]=B
}

# may_go FC FR TC TR: the rook on (FC,FR) may go to (TC,TR): along its row or column, over
# empty cells, onto an empty cell, a pawn or the other rook.
may_go() {
    local fc=$1 fr=$2 tc=$3 tr=$4 dc=0 dr=0 c r
    if [ "$fc" -eq "$tc" ] && [ "$fr" -ne "$tr" ]; then
        dr=$((tr > fr ? 1 : -1))
    elif [ "$fr" -eq "$tr" ] && [ "$fc" -ne "$tc" ]; then
        dc=$((tc > fc ? 1 : -1))
    else
        return 1
    fi
    c=$((fc + dc))
    r=$((fr + dr))
    while [ "$c" -ne "$tc" ] || [ "$r" -ne "$tr" ]; do
        [ "${board[$c,$r]}" = . ] || return 1
        c=$((c + dc))
        r=$((r + dr))
    done
    [ "${board[$tc,$tr]}" != "${board[$fc,$fr]}" ]
}

# The mover's and the other rook's cells: sets mc mr oc or.
movers() {
    if [ "$side" -eq 0 ]; then
        mc=$white_col mr=$white_row oc=$black_col or=$black_row
    else
        mc=$black_col mr=$black_row oc=$white_col or=$white_row
    fi
}

# play_on_board C R: the side to move goes to (C, R) on the board as read, eating what stands
# there. Sets undo, the arguments of take_back for this move.
play_on_board() {
    local mc mr oc or
    movers
    undo="$1 $2 $mc $mr ${board[$1,$2]}"
    board[$1,$2]=${board[$mc,$mr]}
    board[$mc,$mr]=.
    if [ "$side" -eq 0 ]; then
        white_col=$1 white_row=$2
    else
        black_col=$1 black_row=$2
    fi
    side=$((1 - side))
}

# take_back C R FC FR WAS: undoes the move from (FC, FR) to (C, R), where WAS stood.
take_back() {
    side=$((1 - side))
    board[$3,$4]=${board[$1,$2]}
    board[$1,$2]=$5
    if [ "$side" -eq 0 ]; then
        white_col=$3 white_row=$4
    else
        black_col=$3 black_row=$4
    fi
}

# Sets line_cells to the cells of the mover's row and column, "col row" each.
lines_of_mover() {
    local mc mr oc or i
    movers
    line_cells=()
    for i in 1 2 3 4 5 6 7 8; do
        [ "$i" -eq "$mr" ] || line_cells+=("$mc $i")
        [ "$i" -eq "$mc" ] || line_cells+=("$i $mr")
    done
}

# The board as read, row by row from the top, for messages.
board_text() {
    local c r line text=''
    for r in 1 2 3 4 5 6 7 8; do
        line=''
        for c in 1 2 3 4 5 6 7 8; do
            line+=${board[$c,$r]}
        done
        text+="${text:+/}$line"
    done
    echo "$text"
}

# plan_for KIND TAKEN DEPTH: fills plan with up to DEPTH quiet moves and then a move onto a
# cell holding KIND (. or P) after which the other rook may (TAKEN yes) or may not (no) take
# the mover. The board and the rooks are left as they were.
plan_for() {
    local kind=$1 taken=$2 depth=$3 cell c r mc mr oc or can back
    local -a cells
    movers
    lines_of_mover
    cells=("${line_cells[@]}")
    for cell in "${cells[@]}"; do
        read -r c r <<<"$cell"
        if [ "${board[$c,$r]}" != "$kind" ] || ! may_go "$mc" "$mr" "$c" "$r"; then
            continue
        fi
        play_on_board "$c" "$r"
        can=no
        may_go "$oc" "$or" "$c" "$r" && can=yes
        read -r -a back <<<"$undo"
        take_back "${back[@]}"
        if [ "$can" = "$taken" ]; then
            plan+=("$c $r")
            return 0
        fi
    done
    [ "$depth" -gt 0 ] || return 1
    for cell in "${cells[@]}"; do
        read -r c r <<<"$cell"
        if [ "${board[$c,$r]}" != . ] || ! may_go "$mc" "$mr" "$c" "$r"; then
            continue
        fi
        play_on_board "$c" "$r"
        read -r -a back <<<"$undo"
        plan+=("$c $r")
        if plan_for "$kind" "$taken" $((depth - 1)); then
            take_back "${back[@]}"
            return 0
        fi
        unset 'plan[-1]'
        take_back "${back[@]}"
    done
    return 1
}

# new_game_for KIND TAKEN: starts the program and reads its board until a plan of at most two
# quiet moves reaches the position wanted; the pawns are laid out anew at every start.
new_game_for() {
    local try
    for try in 1 2 3 4 5 6 7 8; do
        white_col=1 white_row=8 black_col=8 black_row=1 side=0
        start_app
        find_main 20
        settled_shot board 10
        read_board board
        [ "$pawn_count" -eq 11 ] || fail "found $pawn_count pawns on the board, not 11"
        plan=()
        plan_for "$1" "$2" 2 && return 0
        echo "no position for $1 $2 in game $try on $(board_text); starting another" >&2
        close_main 10
    done
    fail "no game of eight had a position for $1 $2"
}

# play_quiet_moves: every move of the plan but the last, each checked on screen.
play_quiet_moves() {
    local i c r mc mr oc or
    for ((i = 0; i + 1 < ${#plan[@]}; ++i)); do
        read -r c r <<<"${plan[i]}"
        movers
        shot before
        move_piece before after "$mc" "$mr" "$c" "$r" 10
        play_on_board "$c" "$r"
    done
}

# hover_last_target: the pointer rests over the plan's last cell, showing the hand; sets
# from_col from_row to_col to_row.
hover_last_target() {
    local mc mr oc or
    movers
    from_col=$mc from_row=$mr
    read -r to_col to_row <<<"${plan[-1]}"
    cell_centre "$to_col" "$to_row"
    hover_main "$cx" "$cy"
    wait_until 10 "the hand over ($to_col,$to_row)" pointer_is "$hand_shape"
}
