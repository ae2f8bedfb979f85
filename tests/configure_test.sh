#!/usr/bin/env bash
# A build cannot lose a feature unseen: with the libraries of the window,
# the terminal, the recording and the classroom's server hidden, the
# configure stops and names the Debian packages to install; with the four
# left out by name it goes on, the program's --version says what it has,
# and cpack refuses to package it.
# Usage: bash configure_test.sh PATH_TO_clipdemo
set -uo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# pkg-config finds nothing (SDL2, tinfo, SQLite, libqrencode), and zlib is
# not looked for.
hidden=(env PKG_CONFIG_LIBDIR=/nonexistent PKG_CONFIG_PATH=)
no_zlib=-DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON

if "${hidden[@]}" cmake -S "$source_dir" -B "$tmp/all" $no_zlib -DBUILD_TESTING=OFF >"$tmp/all.log" 2>&1; then
    fail "the configure went on with the libraries hidden"
fi
grep -q "apt-get install --no-install-recommends.*zlib1g-dev.*libncurses-dev.*libsdl2-dev.*libsqlite3-dev.*libqrencode-dev" \
    "$tmp/all.log" ||
    fail "the configure does not name the five packages in one line: $(grep -A3 'Debian packages' "$tmp/all.log")"

# Each feature alone names its own.
for feature in WINDOW TERMINAL RECORD SERVE; do
    off=()
    for other in WINDOW TERMINAL RECORD SERVE; do [ $other = $feature ] || off+=("-DCLIPDEMO_$other=OFF"); done
    "${hidden[@]}" cmake -S "$source_dir" -B "$tmp/$feature" $no_zlib "${off[@]}" -DBUILD_TESTING=OFF \
        >"$tmp/$feature.log" 2>&1 && fail "the configure went on with $feature's library hidden"
    case $feature in
    WINDOW) want=libsdl2-dev ;;
    TERMINAL) want="zlib1g-dev libncurses-dev" ;;
    RECORD) want=zlib1g-dev ;;
    SERVE) want="libsqlite3-dev libqrencode-dev" ;;
    esac
    grep -q "apt-get install --no-install-recommends $want\$" "$tmp/$feature.log" ||
        fail "$feature: not '$want' alone: $(grep 'apt-get' "$tmp/$feature.log")"
done

# Left out by name, the build goes on and says what it has.
build=$tmp/none
if ! "${hidden[@]}" cmake -S "$source_dir" -B "$build" $no_zlib -DCLIPDEMO_WINDOW=OFF -DCLIPDEMO_TERMINAL=OFF \
        -DCLIPDEMO_RECORD=OFF -DCLIPDEMO_SERVE=OFF -DBUILD_TESTING=OFF >"$tmp/none.log" 2>&1; then
    fail "the configure stops with every feature left out by name: $(tail -5 "$tmp/none.log")"
elif ! cmake --build "$build" --target clipdemo -j "$(nproc)" >>"$tmp/none.log" 2>&1; then
    fail "the build without the features fails: $(tail -5 "$tmp/none.log")"
else
    version=$("$build/clipdemo" --version | sed -n 2p)
    [ "$version" = "built in: headless check" ] || fail "--version says '$version'"
    if command -v cpack >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
        if (cd "$build" && cpack -G DEB >"$tmp/cpack.log" 2>&1); then
            fail "cpack packaged a build without the window, the terminal, --record and --serve"
        fi
        grep -q "packages the whole program" "$tmp/cpack.log" || fail "cpack's refusal: $(tail -3 "$tmp/cpack.log")"
    fi
fi
[ $failures = 0 ] && echo "configure: all passed"
[ $failures = 0 ]
