# The page as clipdemo --serve serves it, in headless Chromium: the page
# built beside the program (web/build, as web_test.sh builds it), found by
# the server by itself, works under the server's Content-Security-Policy,
# opens the room's WebSocket from its own origin, and shows the room's QR
# code, which zbarimg reads back as the students' URL
# (classroom_web_test.js); then a class, a teacher's tab and three
# students', through a lesson and the server's kill -9
# (classroom_class_web_test.js).
# Usage: bash classroom_web_test.sh PATH_TO_clipdemo
set -euo pipefail

exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# The help read whole: a reader that stops at its match would cut the
# program's writing short.
help=$("$exe" --help)
[[ $help == *"--serve["* && $help != *"(not built in)"* ]] || { echo "--serve is not built into this program"; exit 77; }
for tool in emcmake node zbarimg; do
    command -v $tool >/dev/null || { echo "no $tool: the page cannot be built or its QR code read here (see scripts/setup.sh)"; exit 77; }
done
node -e 'require("acorn")' 2>/dev/null || { echo "no acorn for node: emscripten cannot run (see scripts/setup.sh)"; exit 77; }
node -e "require('$here/chromium.js').findChromium() || process.exit(1)" ||
    { echo "no chromium (set CHROMIUM to its path; see scripts/setup.sh)"; exit 77; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$root/web/build" "$(dirname "$exe")/web" >"$log" 2>&1 || { cat "$log"; echo "FAIL: web/build"; exit 1; }
status=0
node "$here/classroom_web_test.js" "$exe" || status=1
node "$here/classroom_class_web_test.js" "$exe" || status=1
exit $status
