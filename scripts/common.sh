# Shared by ./play and ./check: install what is missing, then configure and build.
# shellcheck shell=bash

# shellcheck disable=SC2034  # read by ./play and ./check
# What ./play needs: the build, Qt's platform plugins and the serif the labels ask for.
VELTARY_PLAY_PACKAGES=(
    cmake g++ make
    qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev fonts-liberation
)
# What ./check adds: the test and benchmark libraries, the X and Wayland servers and tools the
# tests run the game under, the accessibility bus, what the package checks use (the Debian
# package's Build-Depends among them), clang with its libFuzzer and sanitizers for the fuzz
# target, and shellcheck.
VELTARY_CHECK_PACKAGES=(
    build-essential pkg-config libgtest-dev libbenchmark-dev qt6-base-private-dev clang
    libclang-rt-dev
    xvfb xdotool imagemagick openbox weston qt6-wayland python3-xlib python3-pil
    at-spi2-core python3-pyatspi dbus-daemon orca
    dpkg-dev debhelper libjpeg-dev libxcb1-dev file desktop-file-utils appstream lintian man-db
    valgrind time
    xsettingsd qt6-gtk-platformtheme adwaita-icon-theme shellcheck
)
# The big desktops' window managers and compositors, which the smoke tests run nested, and
# the Xwayland they run X clients in (mutter only recommends it): built for amd64 (elsewhere
# their tests are skipped).
# KWin's Alt+F4 goes through its shortcut daemon: KDE Frameworks 5's on 12, Plasma 6's on 13.
if [ "$(dpkg --print-architecture 2>/dev/null)" = amd64 ]; then
    VELTARY_CHECK_PACKAGES+=(mutter kwin-wayland kwin-x11 xwayland dbus-bin)
    # shellcheck source=/dev/null
    if [ "$(. /etc/os-release && echo "${VERSION_ID:-0}" | cut -d. -f1)" -ge 13 ] 2>/dev/null; then
        VELTARY_CHECK_PACKAGES+=(kglobalacceld)
    else
        VELTARY_CHECK_PACKAGES+=(libkf5globalaccel-bin)
    fi
fi
# The desktop tests' Plasma theme for Qt 6: Debian 13's plasma-integration (12's is for Qt 5).
# shellcheck source=/dev/null
if [ "$(. /etc/os-release && echo "${VERSION_ID:-0}" | cut -d. -f1)" -ge 13 ] 2>/dev/null; then
    VELTARY_CHECK_PACKAGES+=(plasma-integration)
fi

# ensure_packages PACKAGE...: installs those that are missing.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [cmake args...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
