#!/usr/bin/env bash
# Builds the Debian package from a build tree into a temporary folder and checks its files,
# its control fields and the desktop entry and metainfo it installs.
# Usage: check-package.sh BUILD_DIR APP_ID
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

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
debs=("$tmp"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: expected one .deb in $tmp, found: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Exactly these files, nothing from the tests, benchmarks or tools.
expected=$(
    printf '%s\n' \
        ./usr/bin/veltary \
        "./usr/share/applications/$id.desktop" \
        "./usr/share/metainfo/$id.metainfo.xml"
    for size in 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
)
expected=$(sort <<<"$expected")
listing=$(dpkg-deb -c "$deb")
actual=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
if [ "$actual" != "$expected" ]; then
    fail "package files differ from the expected list:"
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/    /'
fi
grep -q '^-rwxr-xr-x root/root .* ./usr/bin/veltary$' <<<"$listing" ||
    fail "usr/bin/veltary is not an executable owned by root: $(grep veltary <<<"$listing" | head -1)"

field() { dpkg-deb -f "$deb" "$1"; }
echo "--- control fields"
dpkg-deb -f "$deb" Package Version Architecture Section Priority Maintainer Depends Recommends Homepage

# name|expected value (exact)
while IFS='|' read -r name want; do
    got=$(field "$name")
    [ "$got" = "$want" ] || fail "$name is '$got', expected '$want'"
done <<EXPECTED
Package|veltary
Section|games
Architecture|$(dpkg --print-architecture)
Recommends|xdg-utils
EXPECTED
[ -n "$(field Maintainer)" ] || fail "Maintainer is empty"
[ -n "$(field Description)" ] || fail "Description is empty"

# Each package the program needs at run time; dpkg-shlibdeps picks the library versions.
depends=$(field Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
for want in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libstdc++6 libc6 \
    qt6-qpa-plugins fonts-liberation; do
    grep -qxF "$want" <<<"$names" || fail "Depends lacks $want: $depends"
done

# The installed desktop files validate and agree with each other and with the package.
root=$tmp/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
echo "--- desktop-file-validate"
desktop-file-validate "$desktop" || fail "desktop-file-validate reports problems"
echo "--- appstreamcli validate --no-net"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate reports problems"

dynamic=$(readelf -d "$root/usr/bin/veltary")
! grep -qE 'RUNPATH|RPATH' <<<"$dynamic" || fail "usr/bin/veltary carries a run path: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = veltary ] || fail "Exec is '$(entry Exec)', expected veltary"
[ "$(entry Icon)" = "$id" ] || fail "Icon is '$(entry Icon)', expected $id"
grep -qx "  <id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
for size in 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    got=$(identify -format '%m %wx%h' "$icon" 2>&1)
    [ "$got" = "PNG ${size}x${size}" ] || fail "icon in ${size}x${size} is '$got'"
done

[ "$failures" -eq 0 ] || exit 1
echo "package checks passed"
