# Shared by ./play and ./check: install what is missing, then configure and build.
# shellcheck shell=bash

VELTARY_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev libjpeg62-turbo-dev libgtest-dev libbenchmark-dev
    fonts-liberation xvfb xdotool x11-utils imagemagick
    dpkg-dev desktop-file-utils appstream valgrind time openbox
    python3-xlib python3-pil weston qt6-wayland lintian man-db
    qt6-base-private-dev at-spi2-core python3-pyatspi dbus-daemon
)

ensure_packages() {
    local missing=() p
    for p in "${VELTARY_PACKAGES[@]}"; do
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
