#!/usr/bin/env bash
# The program's rooms use each other without a circle and never upward, by
# their #include lines and by the calls between their compiled files
# (scripts/house); and the house script finds each of those faults, and a
# room with no place in the order, in a small house made to have them; and
# the page's modules import without a circle and never from a higher layer
# (scripts/page_house.mjs), which needs node and its acorn.
# Usage: tests/house_test.sh PROGRAM   (PROGRAM in its build directory)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! graph=$("$root/scripts/house" "$(dirname "$1")"); then
    echo "FAIL: the house breaks its rules:"
    echo "$graph" | grep -v '^[^ ]* -> [^ ]*$'
    exit 1
fi

# Rooms low, high and top, in that order, and a room left out of it: low's
# header includes top's, low calls high, and high calls low back.
house=$(mktemp -d)
trap 'rm -rf "$house"' EXIT
mkdir -p "$house/scripts" "$house/low" "$house/high" "$house/top" "$house/loose"
cp "$root/scripts/house" "$house/scripts/"
printf 'low\nhigh\ntop\n' >"$house/scripts/house_order"
printf '#include "../top/top.h"\nint low();\n' >"$house/low/low.h"
printf '#include "low.h"\nint high();\nint low() { return high() + top(); }\n' >"$house/low/low.cpp"
printf '#include "../low/low.h"\nint high() { return 1; }\nint back() { return low(); }\n' >"$house/high/high.cpp"
printf 'int top();\n' >"$house/top/top.h"
printf '#include "loose.h"\n' >"$house/loose/loose.cpp"
printf '// a room of its own\n' >"$house/loose/loose.h"
# Its objects where CMake puts them, each room's target listed.
build=$house/build
mkdir -p "$build/CMakeFiles"
echo "CMAKE_CACHEFILE_DIR:INTERNAL=$build" >"$build/CMakeCache.txt"
for room in low high loose; do
    mkdir -p "$build/$room/CMakeFiles/$room.dir"
    g++ -c "$house/$room/$room.cpp" -o "$build/$room/CMakeFiles/$room.dir/$room.cpp.o"
    echo "$build/$room/CMakeFiles/$room.dir" >>"$build/CMakeFiles/TargetDirectories.txt"
done

status=0
report=$("$house/scripts/house" "$build") || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: the broken house exits with $status, not 1:"; echo "$report"; exit 1; }
for line in 'circle: high low' \
            'upward: low -> high (low/low.cpp calls high())' \
            'upward: low -> top (low/low.h includes ../top/top.h)' \
            'unplaced: loose has no place in scripts/house_order'; do
    grep -qxF "$line" <<<"$report" || { echo "FAIL: the broken house's report lacks \"$line\":"; echo "$report"; exit 1; }
done
if grep -q '^upward: high' <<<"$report"; then
    echo "FAIL: a use downward is called upward:"
    echo "$report"
    exit 1
fi

if ! command -v node >/dev/null; then
    echo "SKIP page house: no node"
    exit 0
fi
status=0
node "$root/scripts/page_house.mjs" || status=$?
case $status in
0) ;;
77) echo "SKIP page house: no acorn for node" ;;
*) echo "FAIL: the page's house"; exit 1 ;;
esac
