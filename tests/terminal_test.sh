# The terminal display in a real terminal: the program runs in tmux panes of
# a fixed size, gets keys through send-keys, and its screen is read back with
# capture-pane. Usage: bash terminal_test.sh PATH_TO_clipdemo
set -u

exe=$(realpath "$1")
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

# Without a controlling terminal the program only says whether it has the
# terminal display at all.
if setsid -w "$exe" --display=terminal </dev/null 2>&1 | grep -q "not built into"; then
    echo "the terminal display is not built in: nothing to test"
    exit 77
fi

tmp=$(mktemp -d)
sock=clipdemo-test-$$
cleanup() {
    tmux -L "$sock" kill-server 2>/dev/null
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"
    rm -rf "$tmp"
}
trap cleanup EXIT

# The panes' terminal is described by the test's own terminal database,
# which tmux's server passes on to the program.
cat > "$tmp/tmux.conf" <<'EOF'
set -g status off
set -g default-size 80x24
set -g default-terminal tmux-256color
EOF
tic -o "$tmp/terminfo" "$source_dir/tests/terminals.ti" || { echo "FAIL: tic cannot compile tests/terminals.ti"; exit 1; }
export TERMINFO=$tmp/terminfo LANG=C.UTF-8
unset COLORTERM TMUX
t() { tmux -L "$sock" -f "$tmp/tmux.conf" "$@"; }

fail() {
    echo "FAIL: $*"
    for s in $(t list-sessions -F '#{session_name}' 2>/dev/null); do
        echo "--- screen of $s:"
        t capture-pane -p -t "$s"
        cat "$tmp/$s.err" 2>/dev/null
    done
    exit 1
}

# Runs the program with these arguments in a new session, between two
# records of the terminal's settings; the pane then stays open. $launch,
# when set, starts the program, and $tail takes its standard output; $outs
# and $errs, when set, replace the sending of standard output and error to
# files.
start() {
    local name=$1
    shift
    cat > "$tmp/$name.sh" <<EOF
ulimit -c 0
cd "$PWD"
stty -g > "$tmp/$name.before"
${launch:-} sh -c 'echo \$\$ > "$tmp/$name.pid"; exec "\$@"' sh "$exe" --display=terminal $* ${tail:-} ${outs-> "$tmp/$name.out"} ${errs-2> "$tmp/$name.err"}
echo \$? > "$tmp/$name.tmp" && mv "$tmp/$name.tmp" "$tmp/$name.status"
stty -g > "$tmp/$name.after"
exec sleep 3600
EOF
    t new-session -d -s "$name" -x 80 -y 24 "env ASAN_OPTIONS=handle_segv=0 bash $tmp/$name.sh" ||
        fail "cannot start tmux"
}

screen() { t capture-pane -p -t "$1"; }
row() { screen "$1" | sed -n "$2p"; }
flags() { t display -p -t "$1" '#{alternate_on}#{cursor_flag}'; }

# Bounded waits, a tenth of a second at a time, up to 30 seconds.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    fail "waited in vain for $what"
}
shows() { screen "$1" | grep -qF -- "$2"; }
has_lines() { [ "$(wc -l < "$1" 2>/dev/null || echo 0)" -eq "$2" ]; }
flags_are() { [ "$(flags "$1")" = "$2" ]; }

title="Cutting! Press ENTER to continue"
coordinates="Window coordinates: from (  219,  164) to (  419,  314)"
step="Cutting by next side of window"
junk="Up Down Left Right Home End PPage NPage IC DC F1 F2 F5 F10 F11 F12 M-x M-Up M-F3 KP5"

# The program has ended with this status and left the terminal as it was:
# the same stty settings, the main screen, the cursor shown.
ended() {
    local name=$1 status=$2
    wait_until "the end of $name" test -e "$tmp/$name.after"
    [ "$(cat "$tmp/$name.status")" = "$status" ] ||
        fail "$name: status $(cat "$tmp/$name.status"), not $status"
    cmp -s "$tmp/$name.before" "$tmp/$name.after" ||
        fail "$name: stty -g was $(cat "$tmp/$name.before"), is $(cat "$tmp/$name.after")"
    [ "$(flags "$name")" = "01" ] || fail "$name: alternate screen and cursor flags $(flags "$name") after the end"
    ! shows "$name" "$title" || fail "$name: the picture stays on the main screen"
}

# The picture's one-pixel lines: the frame's top and bottom edges across the
# picture, near its first and last rows, and its sides on every row between.
picture_lines() {
    local name=$1 rows=$2 r n top= bottom=
    local -a marks
    for r in $(seq 2 $((rows - 1))); do
        marks[r]=$(row "$name" "$r" | tr -d ' ' | wc -m)
        [ "${marks[r]}" -gt 40 ] && { [ -n "$top" ] || top=$r; bottom=$r; }
    done
    [ -n "$top" ] && [ "$top" -le 3 ] && [ "$bottom" -ge $((rows - 2)) ] ||
        fail "$name: no frame edges at the picture's top and bottom (rows ${top:-none} and ${bottom:-none})"
    for r in $(seq $((top + 1)) $((bottom - 1))); do
        [ "${marks[r]}" -ge 2 ] || fail "$name: row $r has ${marks[r]} marks, not the frame's sides"
    done
}

# A pane's title as tmux has it when nothing has changed it.
t new-session -d -s plain -x 80 -y 24 "exec sleep 3600" || fail "cannot start tmux"
plain_title=$(t display -p -t plain '#{pane_title}')

# The demonstration through two cycles, by keys.
start main --seed=5 --trace
wait_until "the first picture" shows main "$coordinates"
[ "$(flags main)" = "10" ] || fail "main: no alternate screen or a visible cursor: $(flags main)"
row main 1 | grep -qF "$title" || fail "main: the title is not on the top row"
row main 24 | grep -qF "$coordinates" || fail "main: the coordinates are not on the bottom row"
picture_lines main 24

# Cursor, editing, function and Alt keys are ignored; Esc at the first wait
# goes on like Enter.
t send-keys -t main $junk
t send-keys -t main Escape
wait_until "the first step" shows main "$step"
# Four Enters typed ahead, mixed with other keys, answer the four waits that
# follow, and nothing more.
t send-keys -t main Enter Right Enter F2 Enter M-x Enter
wait_until "the last wait of cycle 1" has_lines "$tmp/main.out" 5
# At the last wait none of them ends the program; Enter starts cycle 2.
t send-keys -t main $junk
t send-keys -t main Enter
wait_until "cycle 2" has_lines "$tmp/main.out" 6
wait_until "cycle 2's first picture" shows main "$coordinates"

# A resize during a wait draws the screen again at the new size.
t resize-window -t main -x 120 -y 40
wait_until "the redraw at 120x40" eval 'row main 40 | grep -qF "$coordinates"'
row main 1 | grep -qF "$title" || fail "main: at 120x40 the title is not on the top row"
picture_lines main 40

t send-keys -t main Enter Enter Enter Enter Enter
wait_until "the last wait of cycle 2" has_lines "$tmp/main.out" 10
t send-keys -t main Escape
ended main 0
[ "$(grep -c '^\(polygon\|top\|right\|bottom\|left\): ' "$tmp/main.out")" = 10 ] ||
    fail "main: the trace holds more than the two cycles' lines: $(cat -v "$tmp/main.out")"
[ ! -s "$tmp/main.err" ] || fail "main: said $(cat "$tmp/main.err")"
# The questions of the start never become the pane's title.
[ "$(t display -p -t main '#{pane_title}')" = "$plain_title" ] ||
    fail "main: the pane's title is $(t display -p -t main '#{pane_title}'), not $plain_title"

# Warnings while the picture is drawn, with standard error on the terminal:
# 99 corners zigzag across the top and bottom sides, which leave more than
# 99 corners. The picture stays where it is, its title on the top row and
# its message on the bottom one, and the warnings come after the end.
corners=$(for i in $(seq 0 98); do printf '%d,%d ' $((100 + i * 4)) $((100 + (i % 2) * 250)); done)
errs= start corners "'--polygon=$corners'"
wait_until "corners' first picture" shows corners "$coordinates"
for pass in top right bottom; do
    t send-keys -t corners Enter
    wait_until "corners after the $pass side" eval 'row corners 24 | grep -qF "$step"'
    row corners 1 | grep -qF "$title" || fail "corners: after the $pass side the title left the top row"
    ! shows corners "clipdemo:" || fail "corners: a warning on the picture after the $pass side"
done
t send-keys -t corners Enter Enter Escape
ended corners 0
for side in top bottom; do
    shows corners "clipdemo: the $side side leaves more than 99 corners; the rest is left out" ||
        fail "corners: the $side side's warning is not on the screen after the end"
done

# --explain while the picture is drawn and standard output is a file: the
# same lines as without a screen.
start explain --seed=5 --explain
wait_until "explain's first picture" shows explain "$coordinates"
t send-keys -t explain Enter Enter Enter Enter Enter
wait_until "explain's last side" grep -q '^left:' "$tmp/explain.out"
t send-keys -t explain Escape
ended explain 0
printf '\r\r\r\r\r\033' | "$exe" --display=headless --explain --seed=5 > "$tmp/explain.headless"
cmp -s "$tmp/explain.headless" "$tmp/explain.out" ||
    fail "explain: the terminal display's run wrote $(cat -v "$tmp/explain.out")"
grep -q '^top edge 1: ' "$tmp/explain.out" || fail "explain: no edge lines: $(cat -v "$tmp/explain.out")"

# --trace with standard output on the terminal too: its lines wait until
# the picture has gone, then come in full on the main screen.
outs= errs= start on_screen --seed=5 --trace
wait_until "on_screen's first picture" shows on_screen "$coordinates"
t send-keys -t on_screen Enter Enter
wait_until "on_screen's second step" eval 'row on_screen 24 | grep -qF "$step"'
row on_screen 1 | grep -qF "$title" || fail "on_screen: the title left the top row"
! shows on_screen "polygon: " || fail "on_screen: the trace on the picture"
t send-keys -t on_screen Enter Enter Enter Escape
ended on_screen 0
for side in polygon top right bottom left; do
    shows on_screen "$side: " || fail "on_screen: no '$side:' line on the screen after the end"
done

# SIGTERM while the trace waits on a pipe that nobody reads (its output is
# a FIFO this script holds open and never reads): the end comes at once, the
# terminal restored.
mkfifo "$tmp/blocked.out"
exec 5<>"$tmp/blocked.out"
start blocked --explain "'--polygon=$corners'"
wait_until "blocked's first picture" shows blocked "$coordinates"
for i in $(seq 5); do t send-keys -t blocked Enter Enter Enter Enter Enter Enter; done
blocked_pid=$(cat "$tmp/blocked.pid")
wait_until "blocked's write to wait" grep -q pipe_write /proc/$blocked_pid/wchan
kill -s TERM $blocked_pid
ended blocked 143
exec 5<&-

# Every other way out restores the terminal too. name, how, status.
while read -r name how status; do
    start "$name"
    wait_until "$name's first picture" shows "$name" "$coordinates"
    case $how in
        key:*) t send-keys -t "$name" "${how#key:}" ;;
        *) wait_until "$name's pid" test -s "$tmp/$name.pid"
           kill -s "$how" "$(cat "$tmp/$name.pid")" ;;
    esac
    ended "$name" "$status"
done <<'EOF'
eof key:C-d 0
interrupt key:C-c 130
term TERM 143
hangup HUP 129
segv SEGV 139
abort ABRT 134
quit QUIT 131
trap TRAP 133
usr1 USR1 138
usr2 USR2 140
pipe PIPE 141
alarm ALRM 142
cpu XCPU 152
size XFSZ 153
vtalarm VTALRM 154
profile PROF 155
sys SYS 159
EOF

# A closed pipe on standard output, in ordinary use: the trace's reader is
# gone after one line, and the next step's trace ends the program.
tail="| head -1" start trace_pipe --trace
wait_until "trace_pipe's first picture" shows trace_pipe "$coordinates"
t send-keys -t trace_pipe Enter
ended trace_pipe 0
grep -q "^polygon: " "$tmp/trace_pipe.out" || fail "trace_pipe: head read $(cat "$tmp/trace_pipe.out")"

# Headless on a terminal: Enter is 13 as everywhere, and a signal restores
# the terminal's settings too.
first_picture() { wait_until "$1's first picture" test -e "$tmp/$1/0001.png"; }
start headless_keys --display=headless --record="$tmp/headless_keys"
first_picture headless_keys
t send-keys -t headless_keys Enter Enter Enter Enter Enter Escape
ended headless_keys 0
[ "$(ls "$tmp/headless_keys" | wc -l)" = 5 ] || fail "headless_keys: $(ls "$tmp/headless_keys") instead of 5 pictures"
for how in USR1:138 TERM:143; do
    name=headless_${how%:*}
    start "$name" --display=headless --record="$tmp/$name"
    first_picture "$name"
    kill -s "${how%:*}" "$(cat "$tmp/$name.pid")"
    ended "$name" "${how#*:}"
done

# A Ctrl-C ignored at start, as in a background job, stays ignored.
launch="env --ignore-signal=INT" start ignored_int
wait_until "ignored_int's first picture" shows ignored_int "$coordinates"
t send-keys -t ignored_int C-c
kill -s INT "$(cat "$tmp/ignored_int.pid")"
t send-keys -t ignored_int Enter
wait_until "ignored_int's first step" shows ignored_int "$step"
t send-keys -t ignored_int Enter Enter Enter Enter Escape
ended ignored_int 0

echo "terminal display: all checks passed"
