#!/usr/bin/env bash
# The main window shows centred, a click moves the white rook up one cell, and the close
# button ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
budget 50

start_xvfb
start_app
find_main 20
settled_shot start 10
# (1,7) is empty or holds a pawn: a legal target for the white rook either way.
move_piece start moved 1 8 1 7 10
close_main 10
echo "ok: centred ${MAIN_W}x${MAIN_H} window, white rook moved, closed with exit code 0"
