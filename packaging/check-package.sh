#!/usr/bin/env bash
# Builds the Debian source and binary packages (debian/) from a copy of the sources into a
# temporary folder and checks the binary package's files, its control fields, the desktop
# entry and metainfo it installs, its documents and manual page, that lintian accepts both
# packages and that repackaging gives the same bytes. The tests are the package build's own
# (dh_auto_test) and ./check's, so this build leaves them out (nocheck).
# Usage: check-package.sh SOURCE_DIR APP_ID
set -uo pipefail
source=$1
id=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Listings print dates in the local time zone: compare them in UTC.
export TZ=UTC
DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)"
export DEB_BUILD_OPTIONS DEB_BUILD_PROFILES=nocheck

# The committed and changed files, without build trees; the whole folder where there is no git.
tree=$tmp/veltary
mkdir -p "$tree"
if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -C "$tree" -xf -
else
    tar -C "$source" --exclude='./build*' -cf - . | tar -C "$tree" -xf -
fi

# build_package DIR [dpkg-buildpackage options...]: the package built from the copy, moved
# into DIR, or exit. Environment assignments before the call reach the build.
build_package() {
    local dir=$1
    shift
    mkdir -p "$dir"
    if ! (cd "$tree" && env -u SOURCE_DATE_EPOCH ${VELTARY_DATE:+SOURCE_DATE_EPOCH=$VELTARY_DATE} \
        dpkg-buildpackage -us -uc "$@") >"$dir/build.log" 2>&1; then
        tail -n 40 "$dir/build.log"
        echo "FAIL: dpkg-buildpackage could not build the package"
        exit 1
    fi
    mv "$tmp"/veltary_* "$tmp"/veltary-dbgsym_* "$dir/" 2>/dev/null
    local debs=("$dir"/veltary_*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        echo "FAIL: expected one veltary_*.deb in $dir, found: ${debs[*]}"
        exit 1
    fi
    echo "${debs[0]}"
}

deb=$(build_package "$tmp/first") || {
    echo "$deb"
    exit 1
}
echo "package: $(basename "$deb")"

# Exactly these files, nothing from the tests, benchmarks or tools.
expected=$(
    printf '%s\n' \
        ./usr/games/veltary \
        "./usr/share/applications/$id.desktop" \
        "./usr/share/metainfo/$id.metainfo.xml" \
        ./usr/share/man/man6/veltary.6.gz \
        ./usr/share/doc/veltary/copyright \
        ./usr/share/doc/veltary/changelog.gz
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
grep -q '^-rwxr-xr-x root/root .* ./usr/games/veltary$' <<<"$listing" ||
    fail "usr/games/veltary is not an executable owned by root: $(grep veltary <<<"$listing" | head -1)"
odd_modes=$(awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/ || $2 != "root/root"' <<<"$listing")
[ -z "$odd_modes" ] || fail "entries with other modes or owners than the usual ones:"$'\n'"$odd_modes"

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
Homepage|https://example.org/kvarlindo
EXPECTED
[ -n "$(field Maintainer)" ] || fail "Maintainer is empty"
[ -n "$(field Description)" ] || fail "Description is empty"

# Each package the program needs at run time. The libraries' package names change between
# releases (Debian 13's libqt6core6t64), so they are the packages that hold the libraries here.
depends=$(field Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
owner() {
    local found
    found=$(dpkg-query -S "*/$multiarch/$1" 2>/dev/null | head -1) || true
    [ -n "$found" ] || fail "no installed package holds $1"
    echo "${found%%:*}"
}
libraries=()
for so in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libjpeg.so.62 libstdc++.so.6 libc.so.6; do
    libraries+=("$(owner "$so")")
done
for want in "${libraries[@]}" qt6-qpa-plugins fonts-liberation; do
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

dynamic=$(readelf -d "$root/usr/games/veltary")
! grep -qE 'RUNPATH|RPATH' <<<"$dynamic" || fail "usr/games/veltary carries a run path: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"

entry() { sed -n "s/^$1=//p" "$desktop"; }
# The menu starts the program by its full path: /usr/games is not on every session's PATH.
[ "$(entry Exec)" = /usr/games/veltary ] || fail "Exec is '$(entry Exec)', expected /usr/games/veltary"
[ "$(entry Icon)" = "$id" ] || fail "Icon is '$(entry Icon)', expected $id"
grep -qx "  <id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
for size in 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    got=$(identify -format '%m %wx%h' "$icon" 2>&1)
    [ "$got" = "PNG ${size}x${size}" ] || fail "icon in ${size}x${size} is '$got'"
done

echo "--- changelog"
doc=$root/usr/share/doc/veltary
changelog=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l -)
echo "$changelog" | head -4
parsed() { sed -n "s/^$1: //p" <<<"$changelog"; }
[ "$(parsed Version)" = "$(field Version)" ] ||
    fail "the changelog's latest entry is for '$(parsed Version)', the package is '$(field Version)'"
[ -n "$(parsed Maintainer)" ] || fail "the changelog's latest entry names no maintainer"

# Every file is dated by the changelog's latest entry unless SOURCE_DATE_EPOCH says otherwise.
dated=$(date -u -d "@$(parsed Timestamp)" '+%Y-%m-%d %H:%M')
otherwise=$(awk -v d="$dated" '$4 " " $5 != d' <<<"$listing")
[ -z "$otherwise" ] || fail "entries not dated $dated like the changelog:"$'\n'"$otherwise"

# Compressed as gzip -9n does: no file name or time in the header (bytes 4-8 zero), the
# extra flag byte 9 saying maximum compression.
while IFS='|' read -r name file; do
    header=$(od -An -tx1 -j3 -N6 "$root/$file" | tr -s ' ')
    [ "$header" = " 00 00 00 00 00 02" ] || fail "$name: gzip header bytes 4-9 are '$header'"
    gzip -t "$root/$file" || fail "$name: not a sound gzip file"
done <<'GZIPPED'
manual page|usr/share/man/man6/veltary.6.gz
changelog|usr/share/doc/veltary/changelog.gz
GZIPPED

echo "--- copyright"
copyright=$doc/copyright
head -7 "$copyright"
# name|line the file must hold (exact)
while IFS='|' read -r name want; do
    grep -qxF -- "$want" "$copyright" || fail "copyright lacks its $name line '$want'"
done <<EXPECTED
format|Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
upstream name|Upstream-Name: veltary
source|Source: https://example.org/kvarlindo
files|Files: *
holder|Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
licence|License: Expat
metainfo files|Files: packaging/$id.metainfo.xml
metainfo licence|License: CC0-1.0
EXPECTED
# The licence text under "License:" continues the field: every line indented. Unindented,
# it is LICENSE after its copyright line.
loose=$(sed -n '/^License: Expat$/,/^$/ { /^License: /d; /^ /d; /^$/d; p }' "$copyright")
[ -z "$loose" ] || fail "copyright has licence lines that are not indented:"$'\n'"$(head -3 <<<"$loose")"
terms=$(sed -n '/^License: Expat$/,/^$/ { /^License: /d; /^$/d; s/^ //; s/^\.$//; p }' "$copyright")
licence_terms=$(sed '1,/^Copyright (c) /d' "$source/LICENSE" | sed '/./,$!d')
[ "$terms" = "$licence_terms" ] || {
    fail "the licence text in copyright differs from LICENSE:"
    diff <(echo "$licence_terms") <(echo "$terms") | sed 's/^/    /'
}

# debian/copyright is what the install rules write from LICENSE: both routes say the same.
cat >"$tmp/copyright.cmake" <<WRITE
include("$source/packaging/install-steps.cmake")
veltary_write_copyright("$source/LICENSE" "$tmp/copyright" veltary "$(field Homepage)"
                        packaging/$id.metainfo.xml)
WRITE
if ! cmake -P "$tmp/copyright.cmake" || ! cmp -s "$tmp/copyright" "$copyright"; then
    fail "debian/copyright differs from the one the install rules write from LICENSE"
fi

echo "--- man -l veltary.6.gz"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -P cat -l "$root/usr/share/man/man6/veltary.6.gz" 2>"$tmp/man.err")
head -8 <<<"$page"
[ ! -s "$tmp/man.err" ] || fail "man reports: $(cat "$tmp/man.err")"
# name|text the formatted page must hold
while IFS='|' read -r name want; do
    grep -qF -- "$want" <<<"$page" || fail "the manual page lacks its $name: '$want'"
done <<'EXPECTED'
title|VELTARY(6)
name line|veltary - board game for two
synopsis|SYNOPSIS
description|DESCRIPTION
web address|http://example.org/kvarlindo
EXPECTED

echo "--- lintian"
# Each override, if any, follows the comment that gives its reason.
for overrides in "$source"/debian/*lintian-overrides "$source"/debian/source/lintian-overrides; do
    [ -f "$overrides" ] || continue
    unexplained=$(awk '!/^#/ && NF && prev !~ /^# ./ { print } { prev = $0 }' "$overrides")
    [ -z "$unexplained" ] || fail "${overrides#"$source"/} has overrides without a reason:"$'\n'"$unexplained"
done
# The first build's .changes: the source package and the binary one.
report=$(lintian --fail-on error,warning "${deb%/*}"/veltary_*.changes 2>&1)
status=$?
echo "$report"
[ "$status" -eq 0 ] || fail "lintian exited with $status"
! grep -qE '^[EW]: ' <<<"$report" || fail "lintian reports errors or warnings"

echo "--- rebuilds"
# Under another umask only the modes in the ar headers, which dpkg ignores, may differ.
same_members() {
    [ "$(ar t "$1")" = "$(ar t "$2")" ] || return 1
    local member
    for member in $(ar t "$1"); do
        cmp -s <(ar p "$1" "$member") <(ar p "$2" "$member") || return 1
    done
}
# Again from the same build tree (-nc): the packaging alone must give the same bytes.
# name|umask (empty: unchanged)|SOURCE_DATE_EPOCH (empty: the changelog's)|what must hold
while IFS='|' read -r name mask date want; do
    again=$(
        if [ -n "$mask" ]; then umask "$mask"; fi
        VELTARY_DATE=$date build_package "$tmp/$name" -b -nc
    ) || {
        echo "$again"
        exit 1
    }
    case $want in
    bytes | members)
        if ! { [ "$want" = bytes ] && cmp -s "$deb" "$again"; } &&
            ! { [ "$want" = members ] && same_members "$deb" "$again"; }; then
            fail "$name: the package differs from the first build in its $want"
            diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again") | head -10 | sed 's/^/    /'
        fi
        ;;
    *)
        otherwise=$(dpkg-deb -c "$again" | awk -v d="$want" '$4 " " $5 != d')
        [ -z "$otherwise" ] || fail "$name: entries not dated $want:"$'\n'"$otherwise"
        ;;
    esac
done <<'REBUILDS'
same-bytes-when-rebuilt|||bytes
same-contents-under-umask-077|077||members
dated-by-SOURCE_DATE_EPOCH||1700000000|2023-11-14 22:13
REBUILDS

[ "$failures" -eq 0 ] || exit 1
echo "package checks passed"
