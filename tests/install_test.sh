# The installed program: cmake --install puts the program, its driver file,
# the window's module, the manual page, the menu entry and the documents in
# place, and the program runs from any directory, also after the whole tree
# is moved, and finds its module from its own path only.
# Usage: bash install_test.sh PATH_TO_clipdemo (in its build directory)
set -u

build=$(dirname "$(realpath "$1")")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

cmake --install "$build" --prefix "$tmp/usr" > "$tmp/install.log" || fail "cmake --install: $(cat "$tmp/install.log")"
module=
[ -f "$build/clipdemo-window.so" ] && module=lib/clipdemo/clipdemo-window.so
page=
grep -q '^CLIPDEMO_PAGE:BOOL=ON' "$build/CMakeCache.txt" && page=share/clipdemo/clipdemo.html
expected=$(printf '%s\n' bin/clipdemo $module share/applications/clipdemo.desktop \
    share/bash-completion/completions/clipdemo $page share/clipdemo/vga.drv share/doc/clipdemo/LICENSE \
    share/doc/clipdemo/README.md share/doc/clipdemo/docs/screenshot.png share/doc/clipdemo/docs/web.png \
    share/doc/clipdemo/docs/arithmetic.md share/doc/clipdemo/docs/checking.md share/doc/clipdemo/docs/classroom.md share/doc/clipdemo/docs/development.md share/doc/clipdemo/docs/driver-file.md \
    share/doc/clipdemo/docs/options.md share/doc/clipdemo/docs/recording.md share/doc/clipdemo/docs/teaching.md share/doc/clipdemo/docs/web.md \
    share/doc/clipdemo/examples/clipper.c share/doc/clipdemo/examples/clipper.py share/icons/hicolor/scalable/apps/clipdemo.svg share/man/man1/clipdemo.1 | sort)
files=$(cd "$tmp/usr" && find . -type f | sed 's|^\./||' | sort)
[ "$files" = "$expected" ] || fail "installed files:
$files"

# Every relative link of the installed README and pages leads to a file.
docdir=$tmp/usr/share/doc/clipdemo
for page in "$docdir"/README.md "$docdir"/docs/*.md; do
    for link in $(grep -o '](\([^)#:]*\)[)#]' "$page" | sed 's/^](//; s/[)#]$//'); do
        [ -f "$(dirname "$page")/$link" ] || fail "${page#"$docdir"/} links to $link, which is not installed"
    done
done

# Runs the installed program from an empty directory, one whole cycle,
# recorded; five pictures and nothing on standard error.
runs_from_anywhere() {
    local prefix=$1 dir
    dir=$(mktemp -d "$tmp/cwd.XXXXXX")
    (cd "$dir" && printf '\r\r\r\r\r\033' | "$prefix/bin/clipdemo" --display=headless --record=steps > out 2> err)
    local status=$?
    [ $status -eq 0 ] || fail "$prefix/bin/clipdemo ended with $status: $(cat "$dir/err")"
    [ ! -s "$dir/err" ] || fail "standard error: $(cat "$dir/err")"
    [ "$(ls "$dir/steps")" = "$(printf '%04d.png\n' 1 2 3 4 5)" ] || fail "recorded: $(ls "$dir/steps")"
}
runs_from_anywhere "$tmp/usr"
mv "$tmp/usr" "$tmp/moved"
runs_from_anywhere "$tmp/moved"

# The window's module is found from the program's path, whatever the
# current directory holds: without a window system named, that is said
# first; with one named, a module missing says which, and a library it
# lacks its Debian package.
window_reason() {
    (cd "$2" && env -u DISPLAY -u WAYLAND_DISPLAY ${3:+DISPLAY=$3} "$1" --display=window < /dev/null 2>&1 > /dev/null | tail -1)
}
if [ -n "$module" ]; then
    reason=$(window_reason "$tmp/moved/bin/clipdemo" "$tmp")
    [[ $reason == *"no X11 or Wayland display"* ]] || fail "the moved tree's window module: $reason"
    mkdir "$tmp/bare" "$tmp/cwd"
    cp "$tmp/moved/bin/clipdemo" "$tmp/moved/share/clipdemo/vga.drv" "$tmp/bare/"
    # A module in the current directory, or named by the environment, is never loaded.
    cp "$tmp/moved/$module" "$tmp/cwd/"
    reason=$(cd "$tmp/cwd" && LD_LIBRARY_PATH=$tmp/cwd window_reason "$tmp/bare/clipdemo" "$tmp/cwd" :4321)
    [[ $reason == *"its module clipdemo-window.so is missing from $tmp/bare and $tmp/lib/clipdemo"* ]] ||
        fail "no module beside the program: $reason"
    # A library of the module missing is named with its Debian package.
    sed 's/libSDL2-2\.0\.so\.0/libSDL2-2.0.so.9/g' "$tmp/moved/$module" > "$tmp/bare/clipdemo-window.so"
    reason=$(window_reason "$tmp/bare/clipdemo" "$tmp" :4321)
    [[ $reason == "clipdemo: the window display cannot open: libSDL2-2.0.so.9 is not installed (Debian package libsdl2-2.0-0: apt-get install libsdl2-2.0-0)" ]] ||
        fail "the module's library missing: $reason"
    # Without a window system named, that comes first, whatever is missing.
    reason=$(window_reason "$tmp/bare/clipdemo" "$tmp")
    [[ $reason == *"no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are unset)" ]] ||
        fail "no window system and no SDL2: $reason"
else
    echo "the window display is not built: its module is not checked"
fi

# The menu entry is valid, names the installed program and its icon.
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$tmp/moved/share/applications/clipdemo.desktop" 2>&1) || fail "desktop-file-validate: $out"
else
    echo "desktop-file-validate is not installed: the menu entry is not checked"
fi
grep -qx 'Exec=clipdemo --display=window' "$tmp/moved/share/applications/clipdemo.desktop" || fail "the menu entry's Exec"
grep -q '<rect x="0" y="1" width="1" height="1" fill="#AA0000"/>' "$tmp/moved/share/icons/hicolor/scalable/apps/clipdemo.svg" ||
    fail "the icon: $(head -4 "$tmp/moved/share/icons/hicolor/scalable/apps/clipdemo.svg")"

# The manual page: man-db reads its NAME line, groff formats it without a warning.
page=$tmp/moved/share/man/man1/clipdemo.1
if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
    text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS DISPLAYS FILES ENVIRONMENT "EXIT STATUS" NOTES EXAMPLES \
        "SEE ALSO"; do
        grep -qx "$section" <<< "$text" || fail "the manual page has no section $section"
    done
    # Every option that --help names is described.
    for option in $("$tmp/moved/bin/clipdemo" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -q -- "$option" <<< "$text" || fail "the manual page does not name $option"
    done
    # No word broken with a hyphen at a line's end, however narrow the page.
    for width in 80 60 40; do
        broken=$(groff -man -Tutf8 -rLL=${width}n -P-cbou "$page" 2>/dev/null | grep -- '‐$')
        [ -z "$broken" ] || fail "the manual page breaks words at $width columns: $broken"
    done
    for variable in DISPLAY WAYLAND_DISPLAY TERM COLORTERM TERM_PROGRAM LC_ALL LANG; do
        sed -n '/^ENVIRONMENT$/,/^EXIT STATUS$/p' <<< "$text" | grep -qw -- "$variable" ||
            fail "the manual page's ENVIRONMENT does not name $variable"
    done
else
    echo "groff is not installed: the manual page is not formatted"
fi
if command -v mandoc >/dev/null; then
    lint=$(mandoc -T lint "$page" 2>&1)
    [ -z "$lint" ] || fail "mandoc -T lint: $lint"
else
    echo "mandoc is not installed: the manual page is not linted"
fi
if command -v lexgrog >/dev/null; then
    lexgrog "$page" | grep -q '"clipdemo - ' || fail "man-db finds no NAME line: $(lexgrog "$page")"
fi

# Uninstalling takes every file and the program's own directories, and
# leaves a directory the system shares, empty or not.
mkdir -p "$tmp/again/share/man/man3"
cmake --install "$build" --prefix "$tmp/again" > "$tmp/install.log" || fail "cmake --install: $(cat "$tmp/install.log")"
cmake -DMANIFEST="$build/install_manifest.txt" -P "$(dirname "$0")/../cmake/uninstall.cmake" > "$tmp/uninstall.log" ||
    fail "uninstall: $(cat "$tmp/uninstall.log")"
left=$(cd "$tmp/again" && find . -type f -o -type d -name clipdemo)
[ -z "$left" ] || fail "the uninstall left: $left"
[ -d "$tmp/again/share/man/man3" ] || fail "the uninstall removed a shared directory"
echo "ok"
