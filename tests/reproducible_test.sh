#!/usr/bin/env bash
# Two builds of these sources in different directories make the same
# bytes: the Debian package with its web page; and neither holds a path of
# the machine that built it.
# Usage: bash reproducible_test.sh PATH_TO_clipdemo
set -uo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command -v dpkg-shlibdeps >/dev/null || { echo "SKIP: no dpkg-shlibdeps (Debian dpkg-dev) to make a package"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

command -v emcmake >/dev/null || { echo "SKIP: a package holds the web page, which needs emscripten"; exit 77; }
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
for dir in one two; do
    (cmake -S "$source_dir" -B "$tmp/$dir" -DBUILD_TESTING=OFF -DCLIPDEMO_PAGE=ON >/dev/null &&
        cmake --build "$tmp/$dir" -j "$(nproc)" >/dev/null && cd "$tmp/$dir" && cpack -G DEB >/dev/null) \
        >"$tmp/$dir.log" 2>&1 || fail "the package build in $dir: $(tail -5 "$tmp/$dir.log")" &
done
wait
one=$(ls "$tmp"/one/*.deb 2>/dev/null) two=$(ls "$tmp"/two/*.deb 2>/dev/null)
if [ -n "$one" ] && [ -n "$two" ]; then
    cmp -s "$one" "$two" || fail "the packages differ: $(cmp "$one" "$two")"
    mkdir "$tmp/files"
    dpkg-deb -x "$one" "$tmp/files"
    [ -f "$tmp/files/usr/share/clipdemo/clipdemo.html" ] || fail "the package holds no page"
    found=$(find "$tmp/files" -type f -print0 | xargs -0 strings | grep -F -e "$tmp" -e "$source_dir" | head -3)
    [ -z "$found" ] || fail "the package holds the build's paths: $found"
    found=$(strings "$tmp/one/web/clipdemo.wasm" | grep -F -e "$tmp" -e "$source_dir" | head -3)
    [ -z "$found" ] || fail "the page's module holds the build's paths: $found"
fi
[ $failures = 0 ] && echo "reproducible: all passed"
[ $failures = 0 ]
