#!/usr/bin/env bash
# The program's output, byte for byte, as recorded in tests/recorded/: for
# each run of tests/recorded/runs its exit status, standard output, standard
# error and the digests of the files it wrote (pictures, GIFs). The checks'
# clippers are compiled by tests/fixtures/clippers.sh.
# With --anew the recordings are made again, for a change of output made on
# purpose; git diff then shows what changed.
# Usage: tests/recorded_output_test.sh PROGRAM [--anew]
set -euo pipefail
program=$(realpath "$1")
anew=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
recorded=$here/recorded
command -v cc >/dev/null || { echo "SKIP: no C compiler for the checks' clippers"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"
source "$here/fixtures/clippers.sh"
compile_clippers "$bin"

# One run's outcome as the recording holds it.
outcome() {
    local name=$1 keys=$2 args=$3 dir=$work/runs/$name status=0
    mkdir -p "$dir"
    eval "local words=($args)"
    # shellcheck disable=SC2154
    (cd "$dir" && printf "$keys" | "$program" "${words[@]}" >"$work/$name.out" 2>"$work/$name.err") || status=$?
    echo "status: $status"
    echo "--- standard output"
    cat "$work/$name.out"
    echo "--- standard error"
    cat "$work/$name.err"
    echo "--- files"
    (cd "$dir" && find . -type f | sort | xargs -r sha256sum)
}

failed=0
while IFS='|' read -r name keys args; do
    name=$(printf %s "$name" | sed "s/^ *//; s/ *$//")
    [ -n "$name" ] && [ "${name:0:1}" != "#" ] || continue
    keys=$(printf %s "$keys" | sed "s/^ *//; s/ *$//")
    got=$(outcome "$name" "$keys" "$args")
    if [ "$anew" = --anew ]; then
        printf '%s\n' "$got" >"$recorded/$name.txt"
    elif ! diff -u "$recorded/$name.txt" <(printf '%s\n' "$got") >"$work/diff"; then
        echo "FAIL: $name differs from its recording:"
        head -40 "$work/diff"
        failed=1
    fi
done <"$recorded/runs"
[ "$anew" = --anew ] && echo "recorded anew in $recorded"
exit $failed
