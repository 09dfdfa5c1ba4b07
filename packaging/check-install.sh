#!/usr/bin/env bash
# Installs a build tree with `cmake --install` into temporary folders and checks the layout:
# the program in bin/, no Debian-only files, and a desktop entry that starts the program
# where it went.
# Usage: check-install.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1
id=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

expected=$(
    printf '%s\n' \
        bin/veltary \
        "share/applications/$id.desktop" \
        "share/metainfo/$id.metainfo.xml" \
        share/man/man6/veltary.6.gz \
        share/doc/veltary/copyright
    for size in 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
)
expected=$(sort <<<"$expected")

# name|prefix|DESTDIR|Exec= expected in the desktop entry
while IFS='|' read -r name prefix destdir exec; do
    echo "--- $name"
    if ! DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
        cat "$tmp/install.log"
        fail "$name: cmake --install failed"
        continue
    fi
    root=$destdir$prefix
    actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
    if [ "$actual" != "$expected" ]; then
        fail "$name: installed files differ from the expected list:"
        diff <(echo "$expected") <(echo "$actual") | sed 's/^/    /'
    fi
    desktop=$root/share/applications/$id.desktop
    desktop-file-validate "$desktop" || fail "$name: desktop-file-validate reports problems"
    got=$(sed -n 's/^Exec=//p' "$desktop")
    [ "$got" = "$exec" ] || fail "$name: Exec is '$got', expected '$exec'"
    program=${got#\"}
    program=${program%\"}
    [ -x "$destdir$program" ] || fail "$name: Exec names '$program', which is not an installed program"
done <<ROWS
prefix-with-a-space|$tmp/pre fix||"$tmp/pre fix/bin/veltary"
staged-under-DESTDIR|/usr|$tmp/stage|/usr/bin/veltary
ROWS

[ "$failures" -eq 0 ] || exit 1
echo "install checks passed"
