# Sourced by ./run and ./check: installs the Debian packages the build needs
# (as root, or through sudo, which asks for the password on a terminal; else
# says what to run as root) and builds into the directory given as $1, with
# any further CMake arguments.
set -euo pipefail

# What building needs, what building the web page needs (web/build), and
# what only the tests need.
build_packages="g++ cmake make pkg-config zlib1g-dev libsdl2-dev libncurses-dev libboost-dev nlohmann-json3-dev
    libsqlite3-dev libqrencode-dev"
web_packages="emscripten node-acorn cmake make libboost-dev nlohmann-json3-dev"
test_packages="libgtest-dev libbenchmark-dev libpng-dev xvfb openbox xdotool x11-apps x11-utils imagemagick tmux xterm gcc libx11-dev
    libxtst-dev libxdamage-dev libgif-dev clang dpkg-dev file man-db groff-base mandoc lintian desktop-file-utils $web_packages nodejs chromium
    poppler-utils python3-jsonschema zbar-tools"
# The aarch64 cross compiler and emulator: the test that compares the numbers
# of an aarch64 build with this machine's is skipped without them.
cross_packages="g++-aarch64-linux-gnu qemu-user-static"

# The fuzz harnesses' runtime (libFuzzer), which belongs to clang's version:
# installed once clang is.
fuzz_packages() { echo "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"; }

ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=
    if [ "$(id -u)" -ne 0 ]; then
        # sudo asks for the password on the terminal, when there is one.
        if command -v sudo >/dev/null && { sudo -n true 2>/dev/null || (: </dev/tty) 2>/dev/null; }; then
            sudo=sudo
        else
            echo "clipdemo needs these Debian packages: ${missing[*]}" >&2
            echo "run as root: apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "installing ${missing[*]}" >&2
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Everything ./check uses; the cross packages only where they can be had.
ensure_check_packages() {
    ensure_packages $build_packages $test_packages
    ensure_packages $(fuzz_packages)
    if [ "$(uname -m)" = x86_64 ]; then
        (ensure_packages $cross_packages) || echo "the aarch64 test is skipped without $cross_packages" >&2
    fi
}

build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" "$@" >/dev/null
    cmake --build "$root/$dir" -j "$(nproc)"
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
