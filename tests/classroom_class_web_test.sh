# A class in headless Chromium: the real clipdemo --serve, a teacher's tab
# and three students' tabs of the page built beside the program (web/build,
# as web_test.sh builds it); the students follow the teacher, answer the
# question asked, see the spread, and after kill -9 and a new start on the
# same database every tab joins again by itself (classroom_class_web_test.js).
# Usage: bash classroom_class_web_test.sh PATH_TO_clipdemo
set -euo pipefail

exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# The help read whole: a reader that stops at its match would cut the
# program's writing short.
help=$("$exe" --help)
[[ $help == *"--serve["* && $help != *"(not built in)"* ]] || { echo "--serve is not built into this program"; exit 77; }
for tool in emcmake node; do
    command -v $tool >/dev/null || { echo "no $tool: the page cannot be built here (see scripts/setup.sh)"; exit 77; }
done
node -e 'require("acorn")' 2>/dev/null || { echo "no acorn for node: emscripten cannot run (see scripts/setup.sh)"; exit 77; }
node -e "require('$here/chromium.js').findChromium() || process.exit(1)" ||
    { echo "no chromium (set CHROMIUM to its path; see scripts/setup.sh)"; exit 77; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$root/web/build" "$(dirname "$exe")/web" >"$log" 2>&1 || { cat "$log"; echo "FAIL: web/build"; exit 1; }
node "$here/classroom_class_web_test.js" "$exe"
