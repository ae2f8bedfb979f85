# The window display on an X server of its own (Xvfb): its pictures against
# the headless display's, scaled to the window (pixel for pixel at whole
# scales); keys pressed with xdotool; the close button and signals; then under
# a window manager (openbox): the title and icon, fullscreen, the opening size.
# Usage: bash window_test.sh PATH_TO_clipdemo
set -euo pipefail

exe=$(realpath "$1")
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$(dirname "$exe")"  # where the driver file lies
polygon='--polygon=100,100 500,120 560,400 300,300 80,420'
patience=30             # seconds that any one wait may take

if [[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --display=window </dev/null 2>&1) == *"not built"* ]]; then
    echo "the window display is not built into this clipdemo: nothing to test"
    exit 77
fi
for tool in Xvfb openbox xdotool xprop xwininfo import compare convert cc; do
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
# The server picks a free display number itself. It stays as it is when its
# last client leaves: an X server resets then by default, and a program
# started right after the one before ends finds no server to connect to.
server() {
    local file="$tmp/display$1"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$1x24" 3>"$file" 2>"$tmp/xvfb.log" &
    server_pid=$!
    pids+=($server_pid)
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
        win=$(xdotool search --onlyvisible --pid $pid --name '^clipdemo — polygon clipping$' 2>/dev/null |
            head -1) || true
        [ -n "$win" ] && break
        sleep 0.1
    done
    if [ -z "$win" ]; then
        cat "$tmp/stderr"
        kill -0 $pid 2>/dev/null && echo "no window appeared in $patience s" || echo "the program ended without a window"
        exit 1
    fi
    timeout $patience xdotool windowfocus --sync $win || fail "the window takes no keyboard focus"
}

# The window's width and height.
size() {
    xwininfo -id $win | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# Waits until the window, W x H, shows picture N of the headless display as
# large as fits in its proportions, centred on black. At a whole-number scale
# every pixel is the picture's pixel enlarged; between them each shows the
# mean of the picture's pixels it covers (ImageMagick's -scale), to within
# the rounding of one level in 255.
expect() {
    local n=$1 geometry=$2 what=$3
    local w=${geometry%x*} h=${geometry#*x}
    local pw=$w ph=$((w * 480 / 640))
    [ $ph -le $h ] || { ph=$h; pw=$((h * 640 / 480)); }
    local fuzz=0
    [ $((pw % 640)) = 0 ] && [ $((ph * 640)) = $((pw * 480)) ] || fuzz=1%
    local want="$tmp/want.png" got="$tmp/got.png" diff=
    convert -size "$geometry" xc:black \( "$tmp/headless/000$n.png" -scale "${pw}x$ph!" \) \
        -geometry +$(((w - pw) / 2))+$(((h - ph) / 2)) -composite "$want"
    local deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ]; do
        if timeout 10 import -window $win "$got" 2>/dev/null; then
            diff=$(compare -metric AE -fuzz $fuzz "$got" "$want" null: 2>&1) || true
            [ "$diff" = 0 ] && return 0
        fi
        sleep 0.1
    done
    cp "$got" "window_test-failed.png" 2>/dev/null || true
    fail "$what: the window does not show picture $n at ${pw}x$ph in $geometry" \
        "(pixels differing: ${diff:-no screenshot}; last screenshot in window_test-failed.png)"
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

# Starts openbox on the current X server and waits until it manages windows.
window_manager() {
    XDG_CONFIG_HOME="$tmp" XDG_CACHE_HOME="$tmp" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    pids+=($!)
    local deadline=$((SECONDS + patience))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q '# 0x'; do
        [ $SECONDS -lt $deadline ] || { cat "$tmp/openbox.log"; echo "openbox did not start"; exit 1; }
        sleep 0.1
    done
}

# Waits until the window is W x H at X,Y on the screen (anywhere without X,Y).
placed() {
    local want=$1 what=$2 got=
    local deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ]; do
        got=$(xwininfo -id $win | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }')
        [[ $got == $want || $got == $want+* ]] && return 0
        sleep 0.1
    done
    fail "$what: the window is at $got, not $want"
}

# Waits until the window, W x H and smaller than the picture, shows every red
# and blue pixel of picture N: each has a pixel of its colour in the window
# at its place scaled down, give or take one, and each red or blue pixel in
# the window has one in the picture.
expect_reduced() {
    local n=$1 geometry=$2 what=$3
    local w=${geometry%x*} h=${geometry#*x} got="$tmp/got.png" result=
    local deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ]; do
        if timeout 10 import -window $win "$got" 2>/dev/null; then
            result=$({ convert "$tmp/headless/000$n.png" txt:- | sed 's/^/picture /'
                       convert "$got" txt:- | sed 's/^/window /'; } |
                awk -v w=$w -v h=$h '
                    $1 == "picture" || $1 == "window" {
                        split($2, at, /[,:]/)
                        colour = $4 == "#AA0000" ? "red" : $4 == "#0000AA" ? "blue" : ""
                        if (colour == "") next
                        if ($1 == "picture") picture[colour, int(at[1] * w / 640), int(at[2] * h / 480)] = 1
                        else window[colour, at[1], at[2]] = 1
                    }
                    function near(set, c, x, y,   dx, dy) {
                        for (dx = -1; dx <= 1; ++dx)
                            for (dy = -1; dy <= 1; ++dy)
                                if ((c SUBSEP (x + dx) SUBSEP (y + dy)) in set) return 1
                        return 0
                    }
                    END {
                        for (k in picture) { split(k, p, SUBSEP); if (!near(window, p[1], p[2], p[3])) lost[p[1]]++ }
                        for (k in window) { split(k, p, SUBSEP); if (!near(picture, p[1], p[2], p[3])) extra[p[1]]++ }
                        printf "%d red and %d blue pixels lost, %d red and %d blue more", lost["red"], lost["blue"],
                            extra["red"], extra["blue"]
                    }')
            [ "$result" = "0 red and 0 blue pixels lost, 0 red and 0 blue more" ] && return 0
        fi
        sleep 0.1
    done
    cp "$got" "window_test-failed.png" 2>/dev/null || true
    fail "$what: ${result:-no screenshot} (last screenshot in window_test-failed.png)"
}

echo "== a cycle, key by key"
start --record="$tmp/window"
[ "$(size)" = 1280x960 ] || fail "the window is $(size), not twice 640x480"
expect 1 1280x960 "wait 1"
# Cursor, editing and function keys and letters do not end a wait; Esc at
# wait 1 goes on like Enter.
keys F1 F2 F5 F10 F12 Up Down Left Right Home End Prior Next Insert Delete KP_Up KP_Home a space Tab BackSpace
keys Escape
expect 2 1280x960 "Esc at wait 1"
xdotool windowunmap --sync $win
xdotool windowmap --sync $win
expect 2 1280x960 "uncovered"
keys Return
expect 3 1280x960 "wait 3"
xdotool windowsize --sync $win 1000 700
expect 3 1000x700 "resized to 1000x700"
xdotool windowsize --sync $win 1280 1000
expect 3 1280x1000 "resized to 1280x1000"
xdotool windowsize --sync $win 1280 960
keys KP_Enter
expect 4 1280x960 "wait 4"
keys Return
expect 5 1280x960 "wait 5"
keys Return Escape
ended "Esc at the last wait"
[ $status = 0 ] || fail "Esc at the last wait: status $status"
for f in "$tmp"/headless/*.png; do
    cmp -s "$f" "$tmp/window/$(basename "$f")" || fail "--record=DIR: $(basename "$f") differs from headless"
done
[ "$(ls "$tmp/window" | wc -l)" = 5 ] || fail "--record=DIR: $(ls "$tmp/window" | tr '\n' ' ')instead of 5 pictures"

echo "== keys typed ahead while the program draws"
start --record="$tmp/ahead"
expect 1 1280x960 "wait 1"
xdotool key --delay 0 Return Return Return Return Return Escape
ended "keys typed ahead"
[ $status = 0 ] || fail "keys typed ahead: status $status"
[ "$(ls "$tmp/ahead" | wc -l)" = 5 ] || fail "keys typed ahead: $(ls "$tmp/ahead" | tr '\n' ' ')instead of 5 pictures"

echo "== the close button"
start
expect 1 1280x960 "before the close"
"$tmp/close" $win
ended "the close button"
[ $status = 0 ] || fail "the close button: status $status"

echo "== SIGTERM"
start
expect 1 1280x960 "before SIGTERM"
kill -TERM $pid
ended "SIGTERM"
[ $status = 143 ] || fail "SIGTERM: status $status, not 143"

# The program's standard error, when it is not this line alone.
said_only() {
    local line=$1 what=$2
    [ "$(cat "$tmp/stderr")" = "$line" ] || fail "$what: its standard error is not \"$line\" alone"
}

# Whether the GIF is there, whole, with N pictures, and no temporary file beside it.
recorded() {
    local gif=$1 n=$2 what=$3
    local frames
    frames=$(identify "$gif" 2>/dev/null | wc -l) || true
    [ "$frames" = "$n" ] || fail "$what: $gif holds ${frames:-no} pictures, not $n"
    ! ls "$gif".clipdemo-* >/dev/null 2>&1 || fail "$what: a temporary file is left: $(ls "$gif".clipdemo-*)"
}

echo "== a server that stops answering, then a quit signal: the watchdog ends the run, with its GIF"
for signal in TERM:143 INT:130 HUP:129; do
    start --record="$tmp/stopped-${signal%:*}.gif"
    expect 1 1280x960 "before the server stops"
    kill -STOP $server_pid
    kill -${signal%:*} $pid
    ended "SIG${signal%:*} to a program whose server stopped"
    kill -CONT $server_pid
    [ $status = ${signal#*:} ] || fail "SIG${signal%:*} to a program whose server stopped: status $status"
    said_only "" "SIG${signal%:*} to a program whose server stopped"
    recorded "$tmp/stopped-${signal%:*}.gif" 1 "SIG${signal%:*} to a program whose server stopped"
done

echo "== SIGTERM while standard output is blocked"
# A reader that never reads: --explain of 99 corners fills the pipe within
# a few cycles, and the program waits in its write.
mkfifo "$tmp/fifo"
exec 4<>"$tmp/fifo"
corners=$(for i in $(seq 0 98); do printf '%d,%d ' $((100 + i * 4)) $((100 + (i % 2) * 250)); done)
start --explain --record="$tmp/blocked.gif" --polygon="$corners" >"$tmp/fifo"
for i in $(seq 30); do xdotool key Return; done
deadline=$((SECONDS + patience))
until grep -q pipe_write /proc/$pid/task/$pid/wchan 2>/dev/null || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
grep -q pipe_write /proc/$pid/task/$pid/wchan || fail "standard output did not block: $(cat /proc/$pid/task/$pid/wchan)"
kill -TERM $pid
ended "SIGTERM with standard output blocked"
exec 4<&-
[ $status = 143 ] || fail "SIGTERM with standard output blocked: status $status, not 143"
frames=$(identify "$tmp/blocked.gif" 2>/dev/null | wc -l) || true
[ "${frames:-0}" -ge 1 ] || fail "SIGTERM with standard output blocked: no GIF"
! ls "$tmp"/blocked.gif.clipdemo-* >/dev/null 2>&1 || fail "SIGTERM with standard output blocked: a temporary file"

# The server takes the connection and never answers: the open waits.
kill -STOP $server_pid
env --default-signal=INT "$exe" --display=window 2>"$tmp/stderr" &
pid=$!
pids+=($pid)
sleep 1
kill -TERM $pid
ended "SIGTERM while the open waits for the server"
kill -CONT $server_pid
[ $status = 143 ] || fail "SIGTERM while the open waits for the server: status $status, not 143"
said_only "" "SIGTERM while the open waits for the server"

echo "== the window destroyed by another program"
start
expect 1 1280x960 "before the window is destroyed"
xdotool windowclose $win
ended "the window destroyed"
[ $status = 0 ] || fail "the window destroyed: status $status"
said_only "clipdemo: the window was destroyed by another program" "the window destroyed"

echo "== the server ends"
start --record="$tmp/server-gone.gif"
expect 1 1280x960 "before the server ends"
kill -KILL $server_pid
ended "the server ended"
recorded "$tmp/server-gone.gif" 1 "the server ended"
[ $status = 0 ] || fail "the server ended: status $status"
said_only "clipdemo: the connection to the X server $DISPLAY is lost: the server ended or the connection broke" \
    "the server ended"

echo "== a smaller screen, and SIGINT"
server 800x600
start
[ "$(size)" = 800x600 ] || fail "on 800x600 the window is $(size), not 800x600"
expect 1 800x600 "on 800x600"
kill -INT $pid
ended "SIGINT"
[ $status = 130 ] || fail "SIGINT: status $status, not 130"

echo "== under a window manager: the title, the icon, the opening size"
server 1920x1080
window_manager
start --record="$tmp/managed"
title=$(LC_ALL=C.UTF-8 xprop -id $win -notype _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME = "clipdemo — polygon clipping"' ] || fail "the title: $title"
# The icon as the window manager reads it, 0xAARRGGBB a pixel, against its
# picture as ImageMagick reads it.
icon=$(xprop -id $win -notype 32c _NET_WM_ICON)
xpm="$source_dir/data/clipdemo-icon.xpm"
want=$(convert "$xpm" -depth 8 rgba:- | od -An -v -tu1 | awk -v size="$(identify -format '%w, %h' "$xpm")" '
    { for (i = 1; i <= NF; ++i) b[n++] = $i }
    END { printf "_NET_WM_ICON = %s", size
          for (i = 0; i < n; i += 4) printf ", %.0f", b[i + 3] * 16777216 + b[i] * 65536 + b[i + 1] * 256 + b[i + 2] }')
[ "$icon" = "$want" ] || fail "the icon is not $xpm: ${icon:0:80}..."
# As large as fits the screen with its frame, and within it.
read -r left right top bottom < <(xprop -id $win -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
room_w=$((1920 - left - right)) room_h=$((1080 - top - bottom))
open_w=$room_w
[ $((room_w * 3 / 4)) -le $room_h ] || open_w=$((room_h * 4 / 3))
open_h=$((open_w * 3 / 4))
placed ${open_w}x$open_h "opened with a frame of $left, $right, $top, $bottom"
eval "$(xwininfo -id $win | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }')"
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + open_w + right)) -le 1920 ] &&
    [ $((y + open_h + bottom)) -le 1080 ] || fail "the frame reaches beyond the screen: the window is at $x,$y"
expect 1 ${open_w}x$open_h "opened at ${open_w}x$open_h"

echo "== under a window manager: any size, fullscreen"
xdotool windowsize --sync $win 1280 720
expect 1 1280x720 "resized to 1280x720, 1.5 times"
xdotool windowsize --sync $win 400 300
expect_reduced 1 400x300 "resized to 400x300"
xdotool windowsize --sync $win 1000 750
expect 1 1000x750 "resized to 1000x750"
keys F11
placed 1920x1080+0+0 "F11"
expect 1 1920x1080 "fullscreen on F11"
keys F11
placed 1000x750 "F11 again"
expect 1 1000x750 "back from fullscreen"
# Alt+Enter is the window's own: the wait goes on.
keys alt+Return
placed 1920x1080+0+0 "Alt+Enter"
expect 1 1920x1080 "fullscreen on Alt+Enter"
keys Return
expect 2 1920x1080 "Enter in fullscreen"
keys alt+KP_Enter
placed 1000x750 "Alt+Enter on the keypad"
expect 2 1000x750 "back from fullscreen on Alt+Enter"
keys Return Return Return Return Escape
ended "Esc at the last wait under a window manager"
[ $status = 0 ] || fail "Esc at the last wait under a window manager: status $status"
for f in "$tmp"/headless/*.png; do
    cmp -s "$f" "$tmp/managed/$(basename "$f")" || fail "under a window manager: $(basename "$f") differs from headless"
done
[ "$(ls "$tmp/managed" | wc -l)" = 5 ] ||
    fail "the fullscreen keys reached the program: $(ls "$tmp/managed" | tr '\n' ' ')instead of 5 pictures"

echo "== under a window manager: the window destroyed by another program"
start --record="$tmp/destroyed.gif"
expect 1 ${open_w}x$open_h "before the window is destroyed"
keys Return
expect 2 ${open_w}x$open_h "wait 2 before the window is destroyed"
xdotool windowclose $win
ended "the window destroyed under a window manager"
[ $status = 0 ] || fail "the window destroyed under a window manager: status $status"
said_only "clipdemo: the window was destroyed by another program" "the window destroyed under a window manager"
recorded "$tmp/destroyed.gif" 2 "the window destroyed under a window manager"

[ $failures = 0 ] && echo "window test: all passed"
