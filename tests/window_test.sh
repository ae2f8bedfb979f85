# The window display on an X server of its own (Xvfb): its pictures pixel for
# pixel against the headless display's, scaled by the window's factor; keys
# pressed with xdotool; the close button and signals.
# Usage: bash window_test.sh PATH_TO_clipdemo
set -euo pipefail

exe=$(realpath "$1")
cd "$(dirname "$exe")"  # where the driver file lies
polygon='--polygon=100,100 500,120 560,400 300,300 80,420'
patience=30             # seconds that any one wait may take

if [[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --display=window </dev/null 2>&1) == *"not built"* ]]; then
    echo "the window display is not built into this clipdemo: nothing to test"
    exit 77
fi
for tool in Xvfb xdotool import compare convert cc; do
    command -v $tool >/dev/null || { echo "missing $tool (see scripts/setup.sh)"; exit 1; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    [ -s "$tmp/stderr" ] && sed -n '1,5s/^/    its standard error: /p' "$tmp/stderr"
    failures=$((failures + 1))
}

# Starts an X server of its own with a screen of this size; sets DISPLAY.
server() {
    local file="$tmp/display$1"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$1x24" 3>"$file" 2>"$tmp/xvfb.log" &
    pids+=($!)
    local deadline=$((SECONDS + patience))
    while [ ! -s "$file" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    [ -s "$file" ] || { cat "$tmp/xvfb.log"; echo "Xvfb did not start"; exit 1; }
    export DISPLAY=:$(head -1 "$file")
}
unset WAYLAND_DISPLAY
# 1280x1024 fits the picture at twice its size.
server 1280x1024

# What a window manager sends when the close button is clicked.
cc -x c -o "$tmp/close" - -lX11 <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char **argv) {
    Display *d = XOpenDisplay(NULL);
    if (!d || argc != 2) return 1;
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = strtoul(argv[1], NULL, 0);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(d);
    return 0;
}
EOF

# The headless display's pictures of one cycle.
printf '\r\r\r\r\r\033' | "$exe" --display=headless "$polygon" --record="$tmp/headless"
[ "$(ls "$tmp/headless" | wc -l)" = 5 ] || { echo "headless recorded $(ls "$tmp/headless")"; exit 1; }

# Starts the program in a window, with more options; sets pid and win.
# A background job of a script starts with SIGINT ignored, and the program
# leaves an ignored signal ignored: the viewer's Ctrl-C is given back here.
start() {
    env --default-signal=INT "$exe" --display=window "$polygon" "$@" 2>"$tmp/stderr" &
    pid=$!
    pids+=($pid)
    win=
    local deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ] && kill -0 $pid 2>/dev/null; do
        win=$(xdotool search --onlyvisible --pid $pid --name '^clipdemo$' 2>/dev/null | head -1) || true
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { cat "$tmp/stderr"; echo "no window appeared"; exit 1; }
    timeout $patience xdotool windowfocus --sync $win || fail "the window takes no keyboard focus"
}

# The window's width and height.
size() {
    eval "$(xdotool getwindowgeometry --shell $win)"
    echo "${WIDTH}x$HEIGHT"
}

# Waits until the window shows picture N of the headless display at scale S,
# in the middle of a black window W x H (the picture's size by default).
expect() {
    local n=$1 s=$2 what=$3 geometry=${4:-}
    local want="$tmp/want.png" got="$tmp/got.png" diff=
    convert "$tmp/headless/000$n.png" -sample $((s * 100))% "$want"
    if [ -n "$geometry" ]; then
        local w=${geometry%x*} h=${geometry#*x}
        convert -size "$geometry" xc:black "$want" -geometry +$(((w - 640 * s) / 2))+$(((h - 480 * s) / 2)) \
            -composite "$want"
    fi
    local deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ]; do
        if timeout 10 import -window $win "$got" 2>/dev/null; then
            diff=$(compare -metric AE "$got" "$want" null: 2>&1) || true
            [ "$diff" = 0 ] && return 0
        fi
        sleep 0.1
    done
    cp "$got" "window_test-failed.png" 2>/dev/null || true
    fail "$what: the window does not show picture $n at ${s}x (pixels differing: ${diff:-no screenshot}; last screenshot in window_test-failed.png)"
}

# Waits for the program's end; sets status, or fails when it does not end.
ended() {
    local what=$1
    local deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ] && kill -0 $pid 2>/dev/null; do sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then
        fail "$what: the program did not end"
        kill -KILL $pid
    fi
    status=0
    wait $pid || status=$?
}

keys() { xdotool key --delay 30 "$@"; }

echo "== a cycle, key by key"
start --record="$tmp/window"
[ "$(size)" = 1280x960 ] || fail "the window is $(size), not twice 640x480"
expect 1 2 "wait 1"
# Cursor, editing and function keys and letters do not end a wait; Esc at
# wait 1 goes on like Enter.
keys F1 F2 F5 F10 F11 F12 Up Down Left Right Home End Prior Next Insert Delete KP_Up KP_Home a space Tab BackSpace
keys Escape
expect 2 2 "Esc at wait 1"
xdotool windowunmap --sync $win
xdotool windowmap --sync $win
expect 2 2 "uncovered"
keys Return
expect 3 2 "wait 3"
xdotool windowsize --sync $win 1000 700
expect 3 1 "resized to 1000x700" 1000x700
xdotool windowsize --sync $win 1280 1000
expect 3 2 "resized to 1280x1000" 1280x1000
xdotool windowsize --sync $win 1280 960
keys KP_Enter
expect 4 2 "wait 4"
keys Return
expect 5 2 "wait 5"
keys Return Escape
ended "Esc at the last wait"
[ $status = 0 ] || fail "Esc at the last wait: status $status"
for f in "$tmp"/headless/*.png; do
    cmp -s "$f" "$tmp/window/$(basename "$f")" || fail "--record=DIR: $(basename "$f") differs from headless"
done
[ "$(ls "$tmp/window" | wc -l)" = 5 ] || fail "--record=DIR: $(ls "$tmp/window" | tr '\n' ' ')instead of 5 pictures"

echo "== keys typed ahead while the program draws"
start --record="$tmp/ahead"
expect 1 2 "wait 1"
xdotool key --delay 0 Return Return Return Return Return Escape
ended "keys typed ahead"
[ $status = 0 ] || fail "keys typed ahead: status $status"
[ "$(ls "$tmp/ahead" | wc -l)" = 5 ] || fail "keys typed ahead: $(ls "$tmp/ahead" | tr '\n' ' ')instead of 5 pictures"

echo "== the close button"
start
expect 1 2 "before the close"
"$tmp/close" $win
ended "the close button"
[ $status = 0 ] || fail "the close button: status $status"

echo "== SIGTERM"
start
expect 1 2 "before SIGTERM"
kill -TERM $pid
ended "SIGTERM"
[ $status = 143 ] || fail "SIGTERM: status $status, not 143"

echo "== a smaller screen, and SIGINT"
server 800x600
start
[ "$(size)" = 640x480 ] || fail "on 800x600 the window is $(size), not 640x480"
expect 1 1 "on 800x600"
kill -INT $pid
ended "SIGINT"
[ $status = 130 ] || fail "SIGINT: status $status, not 130"

[ $failures = 0 ] && echo "window test: all passed"
