#!/usr/bin/env bash
# At a device pixel ratio of 2 the window has twice the pixels each way, a pawn on a light cell
# shows the pawn drawn for that density pixel for pixel, not the ordinary one doubled, and the
# window manager is offered the 128-pixel icon.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
budget 55

readonly SCALE=2 PAWN2X=$here/../../pictures/pawn@2x.bmp
readonly W2=$((MAIN_W * SCALE)) H2=$((MAIN_H * SCALE))
[ -f "$PAWN2X" ] || fail "no $PAWN2X"
export QT_SCALE_FACTOR=$SCALE

shot_scale=$SCALE

# The pawn's own pixels: white where the picture is not its bottom-left key colour.
convert "$PAWN2X" -alpha off -fx 'r==1 && g==1 && b==1 ? 0 : 1' "$work/pawn-mask.png"
convert "$PAWN2X" "$work/pawn-mask.png" -compose multiply -composite "$work/pawn-want.png"
pawn_pixels=$(convert "$work/pawn-mask.png" -format '%[fx:round(mean*w*h)]' info:)
[ "$pawn_pixels" -ge 1600 ] || fail "the pawn picture has only $pawn_pixels pixels of its own"

# pawn_on_light_cell SHOT: names the first light cell of SHOT showing the 2x pawn exactly.
pawn_on_light_cell() {
    local c r
    for r in 1 2 3 4 5 6 7 8; do
        for c in 1 2 3 4 5 6 7 8; do
            [ $(((c + r) % 2)) -eq 0 ] || continue
            convert "$work/$1.png" \
                -crop "100x100+$((((c - 1) * 50 + 8) * SCALE))+$((((r - 1) * 50 + 8) * SCALE))" \
                +repage "$work/pawn-mask.png" -compose multiply -composite "$work/pawn-got.png"
            if [ "$(ae pawn-got pawn-want)" -eq 0 ]; then
                echo "$c,$r"
                return 0
            fi
        done
    done
    return 1
}

start_xvfb
start_app
wait_until 20 "the main window" window_shown "$MAIN_TITLE"
expect_centred "$found_window" main "$W2" "$H2"
main_x=$win_x
main_y=$win_y

# Pawns fall on random cells; a new game deals them again until one lies on a light cell.
found=''
for deal in 1 2 3 4 5 6; do
    settled_shot deal 10
    if found=$(pawn_on_light_cell deal); then
        break
    fi
    [ "$deal" -lt 6 ] || fail "no pawn on a light cell shows the 2x pawn exactly (6 deals)"
    click_at $((main_x + RESTART_X * SCALE)) $((main_y + RESTART_Y * SCALE))
done

icon=$(timeout 5 xprop -id "$found_window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | head -n 1)
[ "$icon" = "Icon (128 x 128)" ] || fail "window icon: '$icon', expected 128 x 128"

close_at() { click_at $((main_x + CLOSE_X * SCALE)) $((main_y + CLOSE_Y * SCALE)); }
close_at
wait_app_exit 10
[ "$app_rc" -eq 0 ] || fail "the program exited with code $app_rc after its close button"
echo "ok: ${W2}x${H2} window at ratio $SCALE; the pawn on light cell ($found) is the 2x pawn," \
    "all $pawn_pixels of its pixels; icon 128 x 128"
