#!/usr/bin/env bash
# The numbers of an aarch64 build, where long double is not the x87 format
# and the extended precision is done in software, against this machine's
# program given as $1: the traces of the polygons of every seed, and of a
# polygon whose top crossing plain double precision gets wrong. The aarch64
# program is cross-built statically and runs under qemu. Skipped (77) off
# x86-64 or without the cross compiler or qemu.
set -euo pipefail
native=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)

[ "$(uname -m)" = x86_64 ] || { echo "skipped: the comparison runs on x86-64"; exit 77; }
for tool in aarch64-linux-gnu-g++ qemu-aarch64-static; do
    command -v $tool >/dev/null || {
        echo "skipped: $tool is missing (Debian g++-aarch64-linux-gnu and qemu-user-static)"
        exit 77
    }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build=$(dirname "$native")/aarch64
if ! { cmake -S "$source_dir" -B "$build" --toolchain "$source_dir/cmake/aarch64.cmake" -DBUILD_TESTING=OFF &&
       cmake --build "$build" --target clipdemo -j "$(nproc)"; } >"$tmp/build.log" 2>&1; then
    cat "$tmp/build.log"
    echo "FAIL: the aarch64 cross build"
    exit 1
fi
cross=$build/clipdemo
version=$(qemu-aarch64-static "$cross" --version | head -1)
echo "$version"
[[ $version == *"(software extended)" ]] || { echo "FAIL: the aarch64 build should use software extended precision"; exit 1; }

# Enter at the first five waits of each of $1 cycles, Esc at the last.
keys() {
    head -c $((6 * $1 - 1)) /dev/zero | tr '\0' '\r'
    printf '\033'
}

# Waits for the run with process id $1, named $2.
finished() {
    wait "$1" || { echo "FAIL: $2 ended with status $?"; exit 1; }
}

# The two traces of $1 cycles, $tmp/native and $tmp/cross, must agree.
agree() {
    local what=$1 cycles=$2 lines
    lines=$(wc -l <"$tmp/native")
    [ "$lines" -eq $((5 * cycles)) ] || { echo "FAIL: $what: $lines trace lines, not $((5 * cycles))"; exit 1; }
    if ! cmp -s "$tmp/native" "$tmp/cross"; then
        echo "FAIL: $what: the traces differ (x86-64 <, aarch64 >):"
        diff "$tmp/native" "$tmp/cross" | head -20
        exit 1
    fi
    echo "$what: $lines trace lines agree"
}

start=$SECONDS

# Every seed. The aarch64 program in one run of 65536 cycles from --seed=0.
# The x86-64 one, slow when sanitized, in 8 runs side by side, 8192 cycles
# each from seeds 0, 8192, ...: cycle k of --seed=N clips the polygon of seed
# N + k, so their traces one after another are the one run's.
keys 65536 >"$tmp/keys"
qemu-aarch64-static "$cross" --display=headless --trace --seed=0 <"$tmp/keys" >"$tmp/cross" &
cross_run=$!
keys 8192 >"$tmp/keys.part"
runs=()
for part in 0 1 2 3 4 5 6 7; do
    "$native" --display=headless --trace --seed=$((8192 * part)) <"$tmp/keys.part" >"$tmp/native.$part" &
    runs+=($!)
done
for part in 0 1 2 3 4 5 6 7; do finished "${runs[$part]}" "the x86-64 program from seed $((8192 * part))"; done
cat "$tmp"/native.[0-7] >"$tmp/native"
finished $cross_run "the aarch64 program"
agree "every seed" 65536

polygon="372.840332,166.285156 254.181396,0.000000186133561896895116660744 450,300"
keys 1 >"$tmp/keys"
"$native" --display=headless --trace --polygon="$polygon" <"$tmp/keys" >"$tmp/native" &
finished $! "the x86-64 program"
qemu-aarch64-static "$cross" --display=headless --trace --polygon="$polygon" <"$tmp/keys" >"$tmp/cross" &
finished $! "the aarch64 program"
agree "a corner a hair above the top line" 1
grep -q "^top: 372.840332,166.285156 371.209656,164 " "$tmp/cross" || {
    grep "^top:" "$tmp/cross"
    echo "FAIL: the top crossing should be 371.209656"
    exit 1
}
echo "compared in $((SECONDS - start)) s"
