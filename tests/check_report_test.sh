#!/usr/bin/env bash
# --check-report=json: the report holds to the schema in docs/checking.md,
# and its verdicts are the text report's, for a correct clipper, each
# mistake the check names, the exact rule, programs that fail and answers
# that do not read, and for the line clippers and Weiler-Atherton.
# Usage: bash check_report_test.sh PATH_TO_clipdemo
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
command -v cc >/dev/null || { echo "SKIP: no C compiler for the clippers"; exit 77; }
python=
for p in python3 /usr/bin/python3; do
    if command -v $p >/dev/null && $p -c 'import jsonschema' 2>/dev/null; then python=$p; break; fi
done
[ -n "$python" ] || { echo "SKIP: no python3 with jsonschema (Debian python3-jsonschema)"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/fixtures/clippers.sh"
compile_clippers "$work"

# Each run: its name and --check's arguments, as shell words.
runs=(
    "correct|--check=$work/clipper"
    "enter-order|--check=$work/student-enter-order --check-cases=20"
    "no-closing-edge|--check=$work/student-no-closing-edge --check-cases=20"
    "from-original|--check=$work/student-from-original --check-cases=20"
    "other-coordinate|--check=$work/student-other-coordinate --check-cases=20"
    "wrong-inside|--check=$work/student-wrong-inside --check-cases=20"
    "side-order|--check=$work/student-order-backwards --check-cases=20"
    "textbook-by-exact|--check=$work/student --check-rule=exact --check-cases=20"
    "exact|--check=$work/exact --check-rule=exact --check-cases=5"
    "failing|--check=$here/fixtures/failing_clipper.sh --check-cases=3"
    "lines-correct|--algorithm=cohen-sutherland --check=$work/lines-cohen-sutherland --check-cases=20"
    "bits-swapped|--algorithm=cohen-sutherland --check=$work/lines-cohen-sutherland-bits-swapped --check-cases=20"
    "t-swapped|--algorithm=liang-barsky --check=$work/lines-liang-barsky-t-swapped --check-cases=20"
    "lines-by-exact|--algorithm=liang-barsky --check=$work/lines-liang-barsky --check-rule=exact --check-cases=5"
    "pieces-correct|--algorithm=weiler-atherton --check=$work/pieces"
    "window-backwards|--algorithm=weiler-atherton --check=$work/pieces-window-backwards --check-cases=20"
    "entering-swapped|--algorithm=weiler-atherton --check=$work/pieces-entering-swapped --check-cases=20"
    "piece-not-closed|--algorithm=weiler-atherton --check=$work/pieces-piece-not-closed --check-cases=20"
    "window-corners-skipped|--algorithm=weiler-atherton --check=$work/pieces-window-corners-skipped --check-cases=20"
    "pieces-by-exact|--algorithm=weiler-atherton --check=$work/pieces --check-rule=exact"
)
for run in "${runs[@]}"; do
    name=${run%%|*}
    read -ra args <<<"${run#*|}"
    status=0
    CLIPPER=$work/student "$exe" "${args[@]}" >"$work/$name.txt" </dev/null || status=$?
    json_status=0
    CLIPPER=$work/student "$exe" "${args[@]}" --check-report=json >"$work/$name.json" </dev/null || json_status=$?
    [ $status = $json_status ] || { echo "FAIL: $name: status $status as text, $json_status as JSON"; exit 1; }
    echo "$name" >>"$work/runs"
done

"$python" - "$here/../docs/checking.md" "$work" <<'EOF'
import json, re, sys
import jsonschema

doc, work = sys.argv[1], sys.argv[2]
schema = json.loads(re.search(r"```json\n(.*?)```", open(doc).read(), re.S).group(1))
jsonschema.Draft7Validator.check_schema(schema)
failures = []

def fail(run, what):
    failures.append(f"{run}: {what}")

def corners(text):
    return text.split()

for run in open(f"{work}/runs").read().split():
    text = open(f"{work}/{run}.txt").read()
    report = json.load(open(f"{work}/{run}.json"))
    for error in jsonschema.Draft7Validator(schema).iter_errors(report):
        fail(run, f"not in the schema: {error.message} at {list(error.path)}")
    cases = report["cases"]
    if report["total"] != len(cases) + report["not_run"] or report["agree"] != sum(c["agrees"] for c in cases):
        fail(run, "agree, total and not_run are not the cases'")
    # The line to hand in says what the JSON's fields do.
    rule = f"{report['algorithm']}, {report['rule']} rule: {report['agree']} of {report['total']} cases agree"
    rule += f", {report['not_run']} not run" if report["not_run"] else ""
    mistake = report["mistake"]
    if mistake:
        rule += f" ({mistake['name']}) in {mistake['explains']} of the {mistake['differ']} that differ"
    last = text.splitlines()[-1]
    if not (last.startswith(rule.split(" (")[0]) and last.endswith(rule[len(rule.split(" (")[0]):])):
        fail(run, f"the JSON's {rule!r} against the text's {last!r}")
    failing = [c for c in cases if not c["agrees"]]
    lines = text.splitlines()
    # The failing cases the text names: the first in full, then a line each.
    named = [lines[0].split(": ")[0]] if failing else []
    if "further failing cases:" in lines:
        for line in lines[lines.index("further failing cases:") + 1:]:
            if not line.startswith("  "):
                break  # the lines of the whole check
            if not line.startswith("  and "):
                named.append(line[2:].split(": ")[0])
    if named != [c["name"] for c in failing][:len(named)] or len(named) < min(len(failing), 11):
        fail(run, f"the text names {named}, the JSON {[c['name'] for c in failing][:11]}")
    if not failing:
        continue
    first = failing[0]
    if first["failure"]:
        if first["failure"]["reason"] == "run" and first["failure"]["said"] not in lines[0]:
            fail(run, f"the failure {first['failure']} is not the text's {lines[0]!r}")
        continue
    side, fd = first["side"], first["first_difference"]
    pieces = report["algorithm"] == "weiler-atherton"
    expect = {
        (f"{side} differs." if first["segments"] or pieces else f"the {side} side differs."): lines[0],
        f"  yours:     {side}:": None,
        f"  reference: {side}: " + " ".join(first["reference"]): None,
    }
    word = "end" if first["segments"] else "corner"
    expect[f"  the first {word} that differs: yours {fd['yours'] or 'no ' + word}, the reference's "
           f"{fd['reference'] or 'no ' + word}"] = None
    for line in expect:
        if not any(l.endswith(line) or l.startswith(line) for l in lines):
            fail(run, f"the text has no line {line!r}")
    yours = next(l for l in lines if l.startswith(f"  yours:     {side}:"))
    if corners(yours.split(":", 2)[2]) != first["yours"]:
        fail(run, f"your corners {first['yours']} against {yours!r}")
    at = next(i for i, l in enumerate(lines) if re.fullmatch(r"  the reference's (edges around it|steps|walk):", l))
    if [l[4:] for l in lines[at + 1:at + 1 + len(first["reference_edges"])]] != first["reference_edges"]:
        fail(run, "the reference's edges are not the text's")
    # A named mistake: a sentence in the report, and on each further line.
    for c in failing[1:11]:
        line = next(l for l in lines if l.startswith(f"  {c['name']}: "))
        if (c["mistake"] is not None) != line.endswith(")"):
            fail(run, f"{c['name']}: mistake {c['mistake']} against {line!r}")
    if run not in ("correct", "exact", "failing", "lines-correct", "pieces-correct") and (
            first["mistake"] or {}).get("name") != {"textbook-by-exact": "textbook-rule", "lines-by-exact": "textbook-rule",
                                                    "pieces-by-exact": "textbook-rule"}.get(run, run):
        fail(run, f"the mistake {first['mistake']} is not {run}")
    if run == "side-order" and first["mistake"].get("order") != ["left", "bottom", "right", "top"]:
        fail(run, f"the order {first['mistake']}")

if failures:
    print("FAIL:", *failures, sep="\n  ")
    sys.exit(1)
print("check report: all passed")
EOF
