# How ./run and ./check install the packages they need (scripts/setup.sh):
# as root with apt-get, as a user through sudo when it can ask for the
# password or needs none, and otherwise with the command to run as root and
# status 1. id, sudo, dpkg-query and apt-get are played by stubs that log
# what they are asked. Usage: bash setup_test.sh PATH_TO_clipdemo
set -u

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash=$(command -v bash)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The stubs: $UID_IS is the user's id, $INSTALLED the packages installed,
# $SUDO_NEEDS_NO_PASSWORD makes sudo -n succeed.
mkdir "$tmp/bin" "$tmp/bin-sudo"
for tool in grep cut dirname env; do ln -s "$(command -v $tool)" "$tmp/bin/$tool"; done
cat > "$tmp/bin/id" <<'EOF'
#!/bin/sh
echo "$UID_IS"
EOF
cat > "$tmp/bin/dpkg-query" <<'EOF'
#!/bin/sh
for p in $INSTALLED; do [ "$p" = "$3" ] && { echo "install ok installed"; exit 0; }; done
exit 1
EOF
cat > "$tmp/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >> "$LOG"
EOF
cat > "$tmp/bin-sudo/sudo" <<'EOF'
#!/bin/sh
if [ "$1" = -n ]; then [ -n "$SUDO_NEEDS_NO_PASSWORD" ]; exit; fi
echo "sudo $*" >> "$LOG"
exec "$@"
EOF
chmod +x "$tmp"/bin/* "$tmp"/bin-sudo/*

install="install -y -qq --no-install-recommends tmux xterm"
# name | user id | sudo: none, password or free | on a terminal | installed | status | log | standard error
while IFS='|' read -r name uid sudo terminal installed status log err; do
    path=$tmp/bin
    [ "$sudo" = none ] || path=$tmp/bin-sudo:$path
    free=
    [ "$sudo" = free ] && free=1
    : > "$tmp/log"
    command=(env -i PATH="$path" UID_IS="$uid" INSTALLED="$installed" SUDO_NEEDS_NO_PASSWORD="$free" LOG="$tmp/log"
        "$bash" -c 'source "$1/scripts/setup.sh"; ensure_packages tmux xterm' sh "$source_dir")
    if [ "$terminal" = yes ]; then
        # A terminal of its own (script's), controlling the shell.
        SHELL=$bash script -qec "$(printf '%q ' "${command[@]}") 2>$tmp/err; echo \$? >$tmp/status" /dev/null > /dev/null
    else
        setsid -w "${command[@]}" < /dev/null 2> "$tmp/err"
        echo $? > "$tmp/status"
    fi
    got_log=$(paste -sd';' "$tmp/log")
    got_err=$(grep -v '^installing ' "$tmp/err" | paste -sd';')
    [ "$(cat "$tmp/status")" = "$status" ] || fail "$name: status $(cat "$tmp/status"), not $status"
    [ "$got_log" = "$log" ] || fail "$name: ran '$got_log', not '$log'"
    [ "$got_err" = "$err" ] || fail "$name: said '$got_err', not '$err'"
done <<EOF
root|0|none|no||0|apt-get update -qq;apt-get $install|
everything installed|1000|none|no|tmux xterm|0||
sudo without a password|1000|free|no||0|sudo apt-get update -qq;apt-get update -qq;sudo env DEBIAN_FRONTEND=noninteractive apt-get $install;apt-get $install|
sudo on a terminal|1000|password|yes|tmux|0|sudo apt-get update -qq;apt-get update -qq;sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xterm;apt-get install -y -qq --no-install-recommends xterm|
sudo without a terminal|1000|password|no||1||clipdemo needs these Debian packages: tmux xterm;run as root: apt-get update && apt-get install --no-install-recommends tmux xterm
no sudo, on a terminal|1000|none|yes||1||clipdemo needs these Debian packages: tmux xterm;run as root: apt-get update && apt-get install --no-install-recommends tmux xterm
EOF

[ $failures = 0 ] && echo "setup: all passed"
