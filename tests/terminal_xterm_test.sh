# The terminal display in a real terminal with sixel graphics, xterm -ti vt340,
# on an X server of its own: screen shots of the first picture and of a step,
# held against the pictures the program recorded, scaled to the picture's
# cells; keys pressed with xdotool; the program's end.
# Usage: bash terminal_xterm_test.sh PATH_TO_clipdemo
set -u

exe=$(realpath "$1")
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$(dirname "$exe")"  # where the driver file lies
patience=30             # seconds that any one wait may take

if setsid -w "$exe" --display=terminal </dev/null 2>&1 | grep -q "not built into"; then
    echo "the terminal display is not built in: nothing to test"
    exit 77
fi
for tool in xterm Xvfb xdotool import convert compare; do
    command -v $tool >/dev/null || { echo "missing $tool (see scripts/setup.sh): skipped"; exit 77; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -s "$tmp/err" ] && sed 's/^/    its standard error: /' "$tmp/err"
    exit 1
}
wait_for() {
    local what=$1 deadline=$((SECONDS + patience))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "waited in vain for $what"
        sleep 0.1
    done
}

# The server's own built-in fonts alone, which hold xterm's 6 x 13.
Xvfb -displayfd 3 -nolisten tcp -fp built-ins -screen 0 800x600x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
wait_for "Xvfb" test -s "$tmp/display"
export DISPLAY=:$(head -1 "$tmp/display")
unset WAYLAND_DISPLAY COLORTERM
# The test's own terminal database, and no X resources but xterm's defaults:
# nothing of this machine's settings reaches xterm or the program.
tic -o "$tmp/terminfo" "$source_dir/tests/terminals.ti" || fail "tic cannot compile tests/terminals.ti"
export TERMINFO=$tmp/terminfo HOME=$tmp
unset XENVIRONMENT XUSERFILESEARCHPATH XAPPLRESDIR

# 110 x 40 cells of the 6 x 13 font, no border: the picture is 107 x 37
# cells, 642 x 481 pixels, a little larger than the screen.
cols=110 rows=40 cell_w=6 cell_h=13
xterm -ti vt340 -tn xterm -fn 6x13 -b 0 +sb -bg black -fg white -geometry ${cols}x$rows+0+0 \
    -e sh -c '"$1" --display=terminal --seed=3 --record="$2/rec" 2>"$2/err"; echo $? > "$2/status"' sh "$exe" "$tmp" &
pids+=($!)

# Shoots the screen once the picture n is recorded and drawn, and holds it
# against the recorded one: the picture's pixels are those between the
# title row and the message row, which alone are not black.
check() {
    local n=$1 shot="$tmp/shot$1.png" record="$tmp/rec/000$1.png"
    wait_for "picture $n" test -s "$record"
    sleep 1  # xterm draws what it has read
    import -window root "$shot" || fail "no screen shot"
    local box
    box=$(convert "$shot" -crop $((cols * cell_w))x$((rows * cell_h))+0+0 +repage -fuzz 1% -trim -format '%w %h %X %Y' info:)
    read -r w h x y <<<"${box//+/}"
    h=$((h - 2 * cell_h)) y=$((y + cell_h))
    [ "$w" = 642 ] && [ "$h" = 481 ] || fail "picture $n: the picture takes ${w}x$h pixels at $x,$y, not 642x481"
    convert "$shot" -crop ${w}x$h+$x+$y +repage "$tmp/shown$n.png"
    # The recorded screen without its two text lines, which are text here,
    # scaled as the program scales: each pixel from the screen's pixel at
    # its own position times 640 / w and 480 / h, rounded down. Sixel's
    # colours are whole percentages: 0xAA is shown as 171.
    convert -size ${w}x$h xc: \( "$record" -fill white -draw 'rectangle 0,2 639,9' -draw 'rectangle 0,469 639,476' \) \
        -fx "v.p{floor(i*640/$w),floor(j*480/$h)}" "$tmp/expected$n.png"
    local differ
    differ=$(compare -metric AE -fuzz 1% "$tmp/shown$n.png" "$tmp/expected$n.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "picture $n: $differ of $((w * h)) pixels differ from the recorded picture scaled"
    local colours
    colours=$(convert "$tmp/shown$n.png" -format %c histogram:info: | sed 's/.*#\([0-9A-F]\{6\}\).*/\1/' | sort | tr '\n' ' ')
    for c in $colours; do
        case $c in 000000|0000AB|00AB00|AB0000|545454|FFFFFF) ;;
        *) fail "picture $n shows #$c, no colour of the screen's: $colours" ;;
        esac
    done
}

check 1
xdotool mousemove 100 100  # the pointer gives the focus: no window manager
xdotool key Return
check 2
xdotool key Return Return Return Return Escape
wait_for "the end" test -s "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "status $(cat "$tmp/status")"
[ ! -s "$tmp/err" ] || fail "it said something"
echo "terminal display in xterm: all checks passed"
