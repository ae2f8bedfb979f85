# The bash completion of completion/clipdemo: the options that the
# program's --help names, and the values of --algorithm (as
# --algorithm=list names them), --display, --terminal, --case (as
# --case=list names them), --record, --check, --check-rule, --check-report,
# --serve-page and --serve-db after "=" or as the next argument, with
# readline breaking words at "=" (bash's default) and without.
# Usage: bash completion_test.sh PATH_TO_clipdemo
set -u

exe=$(realpath "$1")
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/steps" "$tmp/stills"
source "$source_dir/completion/clipdemo"
failures=0
export LC_ALL=C

[ "$(complete -p clipdemo)" = "complete -F _clipdemo clipdemo" ] || { echo "FAIL: not registered for clipdemo"; exit 1; }

# The line typed up to the cursor | the completions offered.
default_breaks=$' \t\n"\'><=;|&(:'
check() {
    local breaks=$1
    while IFS='|' read -r line want; do
        line=${line//TMP/$tmp} want=${want//TMP/$tmp}
        COMP_LINE=$line COMP_POINT=${#line} COMP_WORDBREAKS=$breaks COMPREPLY=()
        _clipdemo "$exe" "" ""
        local got
        got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
        [ "$got" = "$want" ] || { echo "FAIL: '$line' completes to '$got', not '$want'"; failures=$((failures + 1)); }
    done
}

check "$default_breaks" <<EOF
clipdemo --tr|--trace
clipdemo --see|--seed=
clipdemo --seg|--segments=
clipdemo --trace --d|--display=
clipdemo --display=|auto headless terminal window
clipdemo --display=h|headless
clipdemo --seed=1 --display t|terminal
clipdemo --terminal=s|sixel symbols
clipdemo --terminal=|16 256 auto iterm2 kitty mono sixel symbols truecolor
clipdemo --terminal=kitty,|kitty,16 kitty,256 kitty,mono kitty,truecolor
clipdemo --terminal=mono,i|mono,iterm2
clipdemo --terminal 2|256
clipdemo --record=TMP/st|TMP/steps TMP/stills
clipdemo --record TMP/ste|TMP/steps
clipdemo --case=r|rounding-corner rounding-edge
clipdemo --case=|around comb convex edge equal list outside rounding-corner rounding-edge touching u vertex
clipdemo --case c|comb convex
clipdemo --seed=|
clipdemo --seed 1|
clipdemo --check-r|--check-report= --check-rule=
clipdemo --check-rule=|exact textbook
clipdemo --check-rule e|exact
clipdemo --check-rep|--check-report=
clipdemo --check-report=|json text
clipdemo --check-report j|json
clipdemo --al|--algorithm=
clipdemo --algorithm=|cohen-sutherland liang-barsky list sutherland-hodgman weiler-atherton
clipdemo --algorithm s|sutherland-hodgman
clipdemo --algorithm=liang-barsky --case=p|parallel
clipdemo --algorithm=sutherland-hodgman --case=e|edge equal
clipdemo --check=TMP/st|TMP/steps TMP/stills
clipdemo --check-cases=|
clipdemo --ser|--serve --serve-db= --serve-page=
clipdemo --serve --serve-page=TMP/st|TMP/steps TMP/stills
clipdemo --serve --serve-db TMP/ste|TMP/steps
clipdemo --serve --serve-d=TMP/sti|TMP/stills
clipdemo --serve=|
EOF
check $' \t\n' <<EOF
clipdemo --display=w|--display=window
clipdemo --terminal=sixel,2|--terminal=sixel,256
clipdemo --record=TMP/ste|--record=TMP/steps
clipdemo --case=l|--case=list
clipdemo --serve-page=TMP/ste|--serve-page=TMP/steps
EOF

# Every option is offered, and nothing that --help does not name.
COMP_LINE="clipdemo --" COMP_POINT=11 COMP_WORDBREAKS=$default_breaks COMPREPLY=()
_clipdemo "$exe" "" ""
offered=" ${COMPREPLY[*]} "
for option in --help --version --algorithm= --seed= --polygon= --segments= --case= --trace --display= --record= --terminal= \
    --check= --check-rule= --check-report= --check-cases= --serve --serve-page= --serve-db=; do
    [[ $offered == *" $option "* ]] || { echo "FAIL: $option is not offered:$offered"; failures=$((failures + 1)); }
done
for option in $offered; do
    "$exe" --help | grep -qF -- "$option" || { echo "FAIL: $option is not in --help"; failures=$((failures + 1)); }
done
[ $failures = 0 ] && echo "completion: all passed"
