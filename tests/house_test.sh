#!/usr/bin/env bash
# The program's parts use each other without a circle, by their #include
# lines and by the calls between their compiled files (scripts/house); and
# the page's modules import without a circle and never from a higher layer
# (scripts/page_house.mjs), which needs node and its acorn.
# Usage: tests/house_test.sh PROGRAM   (PROGRAM in its build directory)
set -euo pipefail
here=$(dirname "$0")
if ! graph=$("$here/../scripts/house" "$(dirname "$1")"); then
    echo "FAIL: the house:"
    echo "$graph" | grep -v -- ' -> '
    exit 1
fi
if ! command -v node >/dev/null; then
    echo "SKIP page house: no node"
    exit 0
fi
status=0
node "$here/../scripts/page_house.mjs" || status=$?
case $status in
0) ;;
77) echo "SKIP page house: no acorn for node" ;;
*) echo "FAIL: the page's house"; exit 1 ;;
esac
