#!/usr/bin/env bash
# Two builds of these sources in different directories make the same
# bytes: the Debian package, and the web page where emscripten is
# installed; and neither holds a path of the machine that built it.
# Usage: bash reproducible_test.sh PATH_TO_clipdemo
set -uo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command -v dpkg-shlibdeps >/dev/null || { echo "SKIP: no dpkg-shlibdeps (Debian dpkg-dev) to make a package"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The build's paths that must not show in what it made.
leaks() { strings "$@" | grep -F -e "$tmp" -e "$source_dir" | sort -u | head -3; }

for dir in one two; do
    (cmake -S "$source_dir" -B "$tmp/$dir" -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build "$tmp/$dir" -j "$(nproc)" >/dev/null && cd "$tmp/$dir" && cpack -G DEB >/dev/null) \
        >"$tmp/$dir.log" 2>&1 || fail "the package build in $dir: $(tail -5 "$tmp/$dir.log")" &
done
wait
one=$(ls "$tmp"/one/*.deb 2>/dev/null) two=$(ls "$tmp"/two/*.deb 2>/dev/null)
if [ -n "$one" ] && [ -n "$two" ]; then
    cmp -s "$one" "$two" || fail "the packages differ: $(cmp "$one" "$two")"
    mkdir "$tmp/files"
    dpkg-deb -x "$one" "$tmp/files"
    found=$(find "$tmp/files" -type f -print0 | xargs -0 strings | grep -F -e "$tmp" -e "$source_dir" | head -3)
    [ -z "$found" ] || fail "the package holds the build's paths: $found"
fi

if command -v emcmake >/dev/null && [ -e /usr/share/nodejs/acorn ] || node -e 'require("acorn")' 2>/dev/null; then
    export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
    for dir in page-one page-two; do
        "$source_dir/web/build" "$tmp/$dir" >"$tmp/$dir.log" 2>&1 || fail "the page's build in $dir: $(tail -5 "$tmp/$dir.log")"
    done
    cmp -s "$tmp/page-one/clipdemo.html" "$tmp/page-two/clipdemo.html" || fail "the pages differ"
    found=$(leaks "$tmp/page-one/clipdemo.html" "$tmp/page-one/clipdemo.wasm")
    [ -z "$found" ] || fail "the page holds the build's paths: $found"
else
    echo "SKIP: the page's part: no emscripten or acorn (see scripts/setup.sh)"
fi
[ $failures = 0 ] && echo "reproducible: all passed"
[ $failures = 0 ]
