#!/usr/bin/env bash
# The program's parts use each other without a circle, by their #include
# lines and by the calls between their compiled files (scripts/house).
# Usage: tests/house_test.sh PROGRAM   (PROGRAM in its build directory)
set -euo pipefail
if ! graph=$("$(dirname "$0")/../scripts/house" "$(dirname "$1")"); then
    echo "FAIL: the house has a circle:"
    echo "$graph" | grep -v -- ' -> '
    exit 1
fi
