#!/usr/bin/env bash
# The Debian source package agrees with the sources: debian/changelog is the
# release notes' releases as cmake/news_changelog.cmake makes them, it
# parses, and debian/control's Build-Depends name every package the build
# needs (scripts/setup.sh's, for the program and its page).
# Usage: bash debian_test.sh PATH_TO_clipdemo
set -uo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command -v dpkg-parsechangelog >/dev/null || { echo "SKIP: no dpkg-parsechangelog (Debian dpkg-dev)"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cd "$source_dir"

diff -u debian/changelog <(cmake -DNEWS=NEWS.md -P cmake/news_changelog.cmake) >/dev/null ||
    fail "debian/changelog is not NEWS.md's releases: cmake -DNEWS=NEWS.md -P cmake/news_changelog.cmake > debian/changelog"
[ "$(dpkg-parsechangelog -S Version)" = "$(sed -n 's/^## \([0-9.]*\) (.*/\1/p' NEWS.md | head -1)" ] ||
    fail "debian/changelog's version is not NEWS.md's last release"

# Every package the build needs, but those build-essential brings.
needed=$(bash -c 'source scripts/setup.sh >/dev/null 2>&1; echo $build_packages $web_packages' | tr ' ' '\n' |
         grep -vx -e 'g++' -e make -e gcc | sort -u)
declared=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control | tr ',' '\n' | sed 's/Build-Depends://; s/(.*//; s/ //g' |
           grep . | sort -u)
for p in $needed; do
    grep -qx "$p" <<<"$declared" || fail "Build-Depends leaves out $p, which the build needs"
done
[ $failures = 0 ] && echo "debian: all passed"
[ $failures = 0 ]
