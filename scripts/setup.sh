# Sourced by ./run and ./check: installs the Debian packages the build needs
# (as root or through sudo, else says which to install) and builds into the
# directory given as $1, with any further CMake arguments.
set -euo pipefail

# What building needs, what building the web page needs (web/build), and
# what only the tests need.
build_packages="g++ cmake make pkg-config libpng-dev libsdl2-dev libchafa-dev libncurses-dev"
web_packages="emscripten node-acorn cmake make"
test_packages="libgtest-dev libbenchmark-dev xvfb openbox xdotool x11-apps x11-utils imagemagick tmux xterm gcc libx11-dev
    libxtst-dev libxdamage-dev libgif-dev clang libclang-rt-14-dev dpkg-dev file man-db groff-base $web_packages nodejs chromium"
# The aarch64 cross compiler and emulator: the test that compares the numbers
# of an aarch64 build with this machine's is skipped without them.
cross_packages="g++-aarch64-linux-gnu qemu-user-static"

ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            sudo=sudo
        else
            echo "clipdemo needs these Debian packages: ${missing[*]}" >&2
            echo "install them with: sudo apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "installing ${missing[*]}" >&2
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" "$@" >/dev/null
    cmake --build "$root/$dir" -j "$(nproc)"
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
