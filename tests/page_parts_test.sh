# The page's pure parts (web/model/) with node --test: the address codec,
# the protocol reader (fed the lines this native program writes with
# --explain=why), the step model, the narration's sentences, Check my
# answer's verdicts (fed --check's reports of faulty clippers, as JSON and
# as text, where there is a C compiler, of both kinds of clipper), the
# concave lesson (fed the named cases' lines and --case=list), predicting's
# right answers against this program's decisions, and the line clippers'
# and Weiler–Atherton's readers, questions and words against its lines; the join of the page's
# modules (web/join.js, with Debian's acorn) and the page's house check
# (scripts/page_house.mjs).
# Usage: bash page_parts_test.sh PATH_TO_clipdemo
set -euo pipefail

exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
command -v node >/dev/null || { echo "no node: the page's parts are not tested here (see scripts/setup.sh)"; exit 77; }

explained=$(mktemp)
lessons=$(mktemp -d)
checks=$(mktemp -d)
trap 'rm -rf "$explained" "$lessons" "$checks"' EXIT
cd "$(dirname "$exe")"
# Two cycles of seed 3: Enter at every wait, Esc at the last.
printf '\r\r\r\r\r\r\r\r\r\r\r\x1b' | "$exe" --display=headless --explain=why --seed=3 >"$explained"
# One cycle of some named cases, and of a polygon that crosses itself.
for name in u comb rounding-corner outside; do
    printf '\r\r\r\r\r\x1b' | "$exe" --display=headless --explain --case=$name >"$lessons/$name"
done
printf '\r\r\r\r\r\x1b' | "$exe" --display=headless --explain --polygon="200,100 400,300 400,100 200,300" >"$lessons/crossing"
"$exe" --case=list >"$lessons/list"
"$exe" --algorithm=list >"$lessons/algorithms"
# --check's reports, text and JSON, of each faulty clipper, of the textbook's
# by the exact rule and of programs that fail; of each line clipper's faulty
# clippers and its textbook's by the exact rule.
if command -v cc >/dev/null; then
    source "$here/fixtures/clippers.sh"
    mkdir "$checks/bin" "$checks/reports"
    compile_clippers "$checks/bin"
    report() {
        local name=$1
        shift
        for form in text json; do
            CLIPPER=$checks/bin/student "$exe" "$@" --check-cases=1 --check-report=$form >"$checks/reports/$name.$form" || true
        done
        mv "$checks/reports/$name.text" "$checks/reports/$name.txt"
    }
    for clipper in "$checks"/bin/student-*; do report "${clipper##*/}" --check="$clipper"; done
    report textbook-by-exact --check="$checks/bin/student" --check-rule=exact
    report failing --check="$here/fixtures/failing_clipper.sh"
    for variant in cohen-sutherland:STRICT_BOUNDARY cohen-sutherland:WRONG_SIDE liang-barsky:STRICT_BOUNDARY liang-barsky:PARALLEL_IGNORED; do
        algorithm=${variant%%:*} mistake=${variant#*:}
        cc -O2 -D"$mistake" -o "$checks/bin/lines-$algorithm-$mistake" "$here/fixtures/student_${algorithm//-/_}.c" -lm
    done
    for algorithm in cohen-sutherland liang-barsky; do
        for clipper in "$checks/bin/lines-$algorithm"-*; do report "${clipper##*/}" --algorithm=$algorithm --check="$clipper"; done
    done
    report lines-textbook-by-exact --algorithm=liang-barsky --check="$checks/bin/lines-liang-barsky" --check-rule=exact
    for clipper in "$checks"/bin/pieces-*; do report "${clipper##*/}" --algorithm=weiler-atherton --check="$clipper"; done
    # Seed 95's polygon, whose crossings single precision moves.
    report pieces-textbook-by-exact --algorithm=weiler-atherton --check="$checks/bin/pieces" --check-rule=exact \
        --polygon="33,113 118,87 203,236 288,183 373,167 458,211 543,63 628,175 543,286 458,374 373,445 288,246 203,254 118,323"
    export CLIPDEMO_CHECKS=$checks/reports
else
    echo "no C compiler: Check my answer's words are not held to --check's"
fi
CLIPDEMO_EXPLAINED=$explained CLIPDEMO_LESSONS=$lessons CLIPDEMO_PROGRAM=$exe node --test "$here"/page/*.test.mjs
