# The web page in headless Chromium against this native program: builds the
# page with web/build beside the program, then runs web_test.js.
# Usage: bash web_test.sh PATH_TO_clipdemo
set -euo pipefail

exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

for tool in emcmake node; do
    command -v $tool >/dev/null || { echo "no $tool: the web page cannot be built here (see scripts/setup.sh)"; exit 77; }
done
node -e 'require("acorn")' 2>/dev/null || { echo "no acorn for node: emscripten cannot run (see scripts/setup.sh)"; exit 77; }
node -e "require('$here/chromium.js').findChromium() || process.exit(1)" ||
    { echo "no chromium (set CHROMIUM to its path; see scripts/setup.sh)"; exit 77; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$root/web/build" "$(dirname "$exe")/web" >"$log" 2>&1 || { cat "$log"; echo "FAIL: web/build"; exit 1; }
node "$here/web_test.js" "$exe" "$(dirname "$exe")/web/clipdemo.html"
