# The Debian package that cpack -G DEB builds: its files, its control fields,
# a dependency on the package of every library the program links, a
# recommendation of those that only the window's module links, and Debian's
# own checks (lintian, when installed) without an error or warning.
# Usage: bash package_test.sh PATH_TO_clipdemo (in its build directory)
set -u

build=$(dirname "$(realpath "$1")")
for tool in cpack dpkg-deb dpkg-shlibdeps readelf; do
    command -v $tool >/dev/null || { echo "$tool is not installed: no package to test"; exit 77; }
done
grep -q '^CLIPDEMO_PAGE:BOOL=ON' "$build/CMakeCache.txt" ||
    { echo "SKIP: a package holds the web page, which this build leaves out (-DCLIPDEMO_PAGE=ON)"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

cpack -G DEB -B "$tmp" --config "$build/CPackConfig.cmake" > "$tmp/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$tmp/cpack.log")"
debs=("$tmp"/clipdemo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made: $(ls "$tmp")"
deb=${debs[0]}

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)
module=
[ -f "$build/clipdemo-window.so" ] && module=./usr/lib/clipdemo/clipdemo-window.so
page=./usr/share/clipdemo/clipdemo.html
expected=$(printf '%s\n' ./usr/bin/clipdemo $module ./usr/share/applications/clipdemo.desktop \
    ./usr/share/bash-completion/completions/clipdemo $page ./usr/share/clipdemo/vga.drv \
    ./usr/share/doc/clipdemo/README.md ./usr/share/doc/clipdemo/changelog.gz ./usr/share/doc/clipdemo/copyright \
    ./usr/share/doc/clipdemo/docs/screenshot.png ./usr/share/doc/clipdemo/docs/web.png \
    ./usr/share/doc/clipdemo/docs/arithmetic.md ./usr/share/doc/clipdemo/docs/checking.md ./usr/share/doc/clipdemo/docs/classroom.md \
    ./usr/share/doc/clipdemo/docs/development.md \
    ./usr/share/doc/clipdemo/docs/driver-file.md ./usr/share/doc/clipdemo/docs/options.md ./usr/share/doc/clipdemo/docs/recording.md \
    ./usr/share/doc/clipdemo/docs/teaching.md ./usr/share/doc/clipdemo/docs/web.md \
    ./usr/share/doc/clipdemo/examples/clipper.c ./usr/share/doc/clipdemo/examples/clipper.py ./usr/share/icons/hicolor/scalable/apps/clipdemo.svg \
    ./usr/share/man/man1/clipdemo.1.gz | sort)
[ "$files" = "$expected" ] || fail "files in the package:
$files"

version=$("$1" --version | head -1 | awk '{print $2}')
[ "$(dpkg-deb -f "$deb" Package)" = clipdemo ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version $(dpkg-deb -f "$deb" Version), not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture"
for field in Maintainer Section Description; do
    [ -n "$(dpkg-deb -f "$deb" $field)" ] || fail "no $field"
done

# Each library the packaged program needs comes from a package it depends
# on; each that only the window's module needs, from one it recommends.
dpkg-deb -x "$deb" "$tmp/root"
names() { tr ',' '\n' | awk '{print $1}'; }
depends=$(dpkg-deb -f "$deb" Depends | names)
recommends=$(dpkg-deb -f "$deb" Recommends | names)
owner_of() {  # the package of library $2 that $1 needs
    local path owner
    path=$(ldd "$1" | awk -v lib="$2" '$1 == lib {print $3}')
    [ -n "$path" ] || fail "ldd does not find $2 of $1"
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null)
    [ -n "$owner" ] || fail "no installed package holds $path"
    echo "${owner%%:*}"
}
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
program=$tmp/root/usr/bin/clipdemo
for lib in $(needed "$program"); do
    package=$(owner_of "$program" "$lib")
    grep -qx "$package" <<< "$depends" || fail "$lib is in $package, which Depends leaves out: $depends"
done
if [ -n "$module" ]; then
    for lib in $(needed "$tmp/root/$module"); do
        package=$(owner_of "$tmp/root/$module" "$lib")
        grep -qx "$package" <<< "$depends"$'\n'"$recommends" ||
            fail "the module's $lib is in $package, which neither Depends nor Recommends names"
    done
    grep -qx libsdl2-2.0-0 <<< "$recommends" || fail "Recommends: $recommends"
fi
! grep -q sdl <<< "$depends" || fail "Depends names SDL2: $depends"
# --serve's libraries, where it is built in.
if [[ $("$1" --help) != *"(not built in)"* ]]; then
    for package in libsqlite3-0 libqrencode4; do
        grep -qx $package <<< "$depends" || fail "Depends leaves out $package, which --serve needs: $depends"
    done
fi

# The copyright file in Debian's machine-readable form, with the licence's
# text; the changelog holds this version; the program has no compiler notes.
copyright=$tmp/root/usr/share/doc/clipdemo/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright: $(head -3 "$copyright")"
grep -qx 'License: Expat' "$copyright" && grep -q '^ THE SOFTWARE IS PROVIDED "AS IS"' "$copyright" ||
    fail "copyright holds no licence: $(cat "$copyright")"
zcat "$tmp/root/usr/share/doc/clipdemo/changelog.gz" | head -1 | grep -qx "clipdemo ($version) unstable; urgency=medium" ||
    fail "changelog: $(zcat "$tmp/root/usr/share/doc/clipdemo/changelog.gz" | head -1)"
! readelf -S "$program" | grep -q '\.comment' || fail "the program keeps its .comment section"

# With a Homepage set, the control field and the copyright file's Source say it.
cpack -G DEB -B "$tmp/home" --config "$build/CPackConfig.cmake" -D CPACK_DEBIAN_PACKAGE_HOMEPAGE=https://example.org/clipdemo \
    > "$tmp/cpack.log" 2>&1 || fail "cpack with a Homepage: $(cat "$tmp/cpack.log")"
[ "$(dpkg-deb -f "$tmp"/home/clipdemo_*.deb Homepage)" = https://example.org/clipdemo ] || fail "no Homepage field"
dpkg-deb --fsys-tarfile "$tmp"/home/clipdemo_*.deb | tar -xO ./usr/share/doc/clipdemo/copyright |
    grep -qx 'Source: https://example.org/clipdemo' || fail "the copyright file names no Source"

if command -v lintian >/dev/null; then
    # Every error and warning of the pedantic checks; lintian's notes on
    # running as root go to standard error.
    lintian --pedantic --fail-on error,warning "$deb" > "$tmp/lintian.log" 2>/dev/null ||
        fail "lintian: $(cat "$tmp/lintian.log")"
else
    echo "lintian is not installed: Debian's checks are not run"
fi
echo "ok"
