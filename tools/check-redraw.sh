#!/usr/bin/env bash
# Redraws every picture and compares it byte for byte with the committed one, as far as the
# drawing is reproducible here (see tools/README.md): the pieces and the list on every
# machine; on x86 the pictures without text too, and those with text where the serif is the
# one they were drawn with.
# Usage: check-redraw.sh DRAWPICTURES PICTURES_DIR
set -uo pipefail
draw=$1
committed=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$draw" "$tmp" >"$tmp.log" 2>&1 || { cat "$tmp.log"; rm -f "$tmp.log"; echo "FAIL: drawpictures failed"; exit 1; }
rm -f "$tmp.log"

arch=$(dpkg --print-architecture 2>/dev/null || uname -m)
case $arch in amd64 | i386 | x86_64 | i?86) x86=yes ;; *) x86=no ;; esac
# Debian 12's Liberation fonts; 13's draw the letters otherwise.
serif=$(dpkg-query -W -f '${Version}' fonts-liberation 2>/dev/null)
case $serif in 1:1.07*) same_serif=yes ;; *) same_serif=no ;; esac

failures=0 compared=0
for file in "$committed"/*; do
    name=${file##*/}
    case $name in
        *.bmp | pictures.qrc) kind=everywhere ;;
        # Drawn elsewhere: every x86 redraw gives two pixels one level apart.
        icon-128.png) kind=elsewhere ;;
        about* | help* | ok* | restart*) kind=text ;;
        *) kind=x86 ;;
    esac
    case $kind/$x86/$same_serif in
        everywhere/* | x86/yes/* | text/yes/yes) ;;
        *) continue ;;
    esac
    compared=$((compared + 1))
    if ! cmp -s "$file" "$tmp/$name"; then
        echo "FAIL: $name differs from its redraw ($kind)"
        failures=$((failures + 1))
    fi
done
echo "$compared of $(find "$committed" -type f | wc -l) files compared on $arch (Liberation $serif)"
[ "$failures" -eq 0 ]
