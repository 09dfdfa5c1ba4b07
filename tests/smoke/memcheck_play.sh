#!/usr/bin/env bash
# A short game under valgrind's memcheck: moves for both rooks, Help opened and closed, a
# restart, then the close button. Any invalid access or definite leak outside the
# suppressed third-party libraries makes valgrind exit with 99.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
budget 230

command -v valgrind >/dev/null || {
    echo "SKIP: valgrind is not installed"
    exit 77
}
readonly VALGRIND_ERRORS=99
# Under valgrind the program runs tens of times slower.
readonly SLOW=60

app_wrapper=(
    valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite
    --error-exitcode="$VALGRIND_ERRORS" --num-callers=40 --child-silent-after-fork=yes
    --suppressions="$(dirname "$(realpath "$0")")/valgrind.supp" --log-file="$work/memcheck.log"
    ${VELTARY_GEN_SUPP:+--gen-suppressions=all}
)

start_xvfb
start_app
find_main 120
settled_shot start "$SLOW"

# One cell at a time: the target is empty or holds a pawn, a legal move either way.
move_piece start w1 1 8 1 7 "$SLOW"
move_piece w1 b1 8 1 8 2 "$SLOW"
move_piece b1 w2 1 7 1 6 "$SLOW"
move_piece w2 b2 8 2 8 3 "$SLOW"

click_main "$HELP_X" "$HELP_Y"
wait_until "$SLOW" "the Help window" window_shown "$HELP_TITLE"
click_window "$found_window" "$OK_X" "$OK_Y"
wait_until "$SLOW" "the Help window to hide" window_gone "$HELP_TITLE"

# A restart puts both rooks back on their corners, where no pawn may stand.
click_main "$RESTART_X" "$RESTART_Y"
rooks_home() {
    shot restarted
    local c r
    for c in 1 8; do
        r=$((9 - c))
        cell start "$c" "$r" home-before
        cell restarted "$c" "$r" home-after
        [ "$(ae home-before home-after)" -eq 0 ] || return 1
    done
}
wait_until "$SLOW" "both rooks back home after the restart" rooks_home

click_main "$CLOSE_X" "$CLOSE_Y"
wait_app_exit "$SLOW"
summary='(definitely|indirectly|possibly) lost|still reachable|ERROR SUMMARY'
sed -n -E "s/^==[0-9]+== +(($summary).*)/\1/p" "$work/memcheck.log"
case $app_rc in
    0) echo "ok: memcheck found nothing" ;;
    "$VALGRIND_ERRORS")
        cat "$work/memcheck.log" >&2
        fail "memcheck reported errors (log above)"
        ;;
    *) fail "the program exited with code $app_rc under valgrind" ;;
esac
