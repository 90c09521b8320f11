#!/usr/bin/env bash
# The install into a temporary DESTDIR, and the Debian packages, each run where they landed:
# oddword prints an entry, wordshow shows the installed demo list headless and ends at ESC
# with 0, the manual pages are where man finds them, the installed wordshow finds its window
# module (which alone links SDL) and its recording module relative to itself, and the screen
# saver's hack and the menu entry come with the window.
# Needs WORDSHOW_BUILD (the build tree) and WORDSHOW_SOURCE.
set -uo pipefail

build=${WORDSHOW_BUILD:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# The window is built only where SDL was found.
window=no
[ -e "$build/lib/wordshow/window.so" ] && window=yes
fail() { echo "FAIL [$current]: $*"; failures=$((failures + 1)); }

# check_tree <root> <prefix>: the installed files under root/prefix work.
check_tree() {
    local root=$1 prefix=$2
    [ $window = no ] || [ -e "$root$prefix/lib/wordshow/window.so" ] || fail "$prefix/lib/wordshow/window.so is missing"
    for f in games/wordshow games/oddword lib/wordshow/record.so share/man/man6/wordshow.6.gz share/man/man6/oddword.6.gz \
             share/wordshow/WORD.DAT share/doc/wordshow/WORDSHOW.TXT share/doc/wordshow/NOTICE \
             share/doc/wordshow/copyright share/doc/wordshow/changelog.gz share/doc/wordshow/README.md share/doc/wordshow/docs/show.gif \
             share/doc/wordshow/docs/sixel.png share/doc/wordshow/docs/terminal-cells.png; do
        [ -e "$root$prefix/$f" ] || fail "$prefix/$f is missing"
    done
    local entry
    entry=$("$root$prefix/games/oddword")
    [ $? = 0 ] || fail "oddword did not end with 0"
    [ ${#entry} -gt 10 ] || fail "oddword printed no entry: '$entry'"

    local show=$work/show-$current
    mkdir -p "$show"
    cp "$root$prefix/share/wordshow/WORD.DAT" "$show/"
    (cd "$show" && WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait Esc" timeout 20 "$root$prefix/games/wordshow")
    local status=$?
    [ $status = 0 ] || fail "wordshow over the installed word list ended with $status"
    cmp -s "$show/WORD.DAT" "$root$prefix/share/wordshow/WORD.DAT" || fail "the show changed the word list"
    # A recording needs the formats module, found relative to the installed program.
    (cd "$show" && WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="x Esc" WORDSHOW_RECORD=pages timeout 20 "$root$prefix/games/wordshow")
    status=$?
    [ $status = 0 ] && [ -s "$show/pages/000001.png" ] || fail "the installed wordshow did not record (status $status)"

    # Asked for a window with no desktop named: the reason must come from the loaded module.
    local why
    [ $window = yes ] &&
    why=$(cd "$show" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER WORDSHOW_DISPLAY=window \
          timeout 20 "$root$prefix/games/wordshow" 2>&1 >/dev/null)
    case $window$why in
        no*|yes*"no desktop to open it on"*) ;;
        *) fail "the installed wordshow did not load its window module: '$why'" ;;
    esac
    # Searched from strings, not pipes: grep leaving at its first match would make the pipe
    # fail under pipefail.
    if grep -qi sdl <<<"$(ldd "$root$prefix/games/wordshow")"; then fail "wordshow itself links SDL"; fi

    # The XScreenSaver hack and the menu entry come with the window, which draws them.
    [ $window = no ] || check_desktop "$root" "$prefix"
    grep -q "WORDSHOW_ADAPTER" <<<"$(MANPATH=$root$prefix/share/man MANWIDTH=80 man 6 wordshow 2>/dev/null)" ||
        fail "man 6 wordshow does not find the installed page"
}

# check_desktop <root> <prefix>: the XScreenSaver hack (its settings file runs it with --root,
# offers a word list and the frame rate, and the hack in libexec is the installed program, which
# finds the demo list beside itself from an empty home), and the menu entry with its icons.
check_desktop() {
    local root=$1 prefix=$2
    local xml=$root$prefix/share/xscreensaver/config/wordshow.xml hack=$root$prefix/libexec/xscreensaver/wordshow
    if [ -f "$xml" ]; then
        /usr/bin/python3 -c '
import sys, xml.etree.ElementTree as t
r = t.parse(sys.argv[1]).getroot()
file, fps = r.find("file"), r.find("boolean")
sys.exit(not (r.get("name") == "wordshow" and r.find("command").get("arg") == "--root"
              and file is not None and file.get("arg") == "--list %"
              and fps is not None and fps.get("arg-set") == "--fps"))' "$xml" ||
            fail "wordshow.xml does not name wordshow with its --root, a --list file and --fps"
    else
        fail "share/xscreensaver/config/wordshow.xml is missing"
    fi
    [ "$(readlink -f "$hack")" = "$(readlink -f "$root$prefix/games/wordshow")" ] || fail "libexec/xscreensaver/wordshow is not the installed program"
    mkdir -p "$work/home-$current"
    (cd "$work/home-$current" && HOME=$work/home-$current XDG_DATA_HOME= WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait Wait x" \
        WORDSHOW_RECORD=$work/hack-$current timeout 20 "$hack" -s)
    local status=$?
    [ $status = 0 ] && [ -s "$work/hack-$current/000002.png" ] || fail "the hack did not show the demo list (status $status)"
    [ -z "$(ls -A "$work/home-$current")" ] || fail "the hack wrote into the home: $(ls -A "$work/home-$current")"

    local entry=$root$prefix/share/applications/wordshow.desktop
    if [ -f "$entry" ]; then
        if command -v desktop-file-validate >/dev/null; then
            local said
            said=$(desktop-file-validate "$entry" 2>&1) && [ -z "$said" ] || fail "desktop-file-validate: $said"
        else
            echo "skip [desktop-file-validate]: desktop-file-utils is not installed"
        fi
        grep -qx 'Icon=wordshow' "$entry" || fail "the menu entry names no wordshow icon"
        grep -qx 'Exec=wordshow --user-list' "$entry" || fail "the menu entry does not start the user's list"
    else
        fail "share/applications/wordshow.desktop is missing"
    fi
    # Each icon is a PNG as large as its folder says.
    local icons=0 icon
    for icon in "$root$prefix"/share/icons/hicolor/*/apps/wordshow.png; do
        [ -f "$icon" ] || continue
        icons=$((icons + 1))
        local size=${icon%/apps/wordshow.png}
        size=${size##*/}
        /usr/bin/python3 -c '
import struct, sys
b = open(sys.argv[1], "rb").read(24)
w, h = struct.unpack(">II", b[16:24])
sys.exit(not (b[:8] == b"\x89PNG\r\n\x1a\n" and "%dx%d" % (w, h) == sys.argv[2]))' "$icon" "$size" ||
            fail "$icon is not a $size PNG"
    done
    [ $icons -ge 2 ] || fail "$icons icons in share/icons/hicolor, not a few sizes"
}

# check_lintian <deb>...: Debian's own checker finds no error and no warning in the packages
# (its notes for information are not asked about). Where it is not installed, says so.
check_lintian() {
    if ! command -v lintian >/dev/null; then
        echo "skip [lintian]: lintian is not installed"
        return
    fi
    local log=$work/lintian.log status
    lintian --fail-on error,warning "$@" >"$log" 2>&1
    status=$?
    # Tags only: as root it adds a line that running so is not recommended.
    local tags
    tags=$(grep -E '^[EW]: ' "$log")
    if [ $status != 0 ] || [ -n "$tags" ]; then
        fail "lintian ended with $status on $(basename -a "$@" | tr '\n' ' ')"
        sed 's/^/    /' "$log"
    fi
}

current=install
if DESTDIR=$work/dest cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1; then
    check_tree "$work/dest" /usr/local
else
    fail "cmake --install failed: $(tail -5 "$work/install.log")"
fi
[ $failures = 0 ] && echo "ok   [install]"

current=package
if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
    before=$failures
    if (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1); then
        deb=$(ls "$work"/package/wordshow_*.deb 2>/dev/null | head -1)
        windowdeb=$(ls "$work"/package/wordshow-window_*.deb 2>/dev/null | head -1)
        if [ -n "$deb" ] && { [ $window = no ] || [ -n "$windowdeb" ]; }; then
            depends=$(dpkg-deb -f "$deb" Depends)
            case $depends in *libc6*) ;; *) fail "no shared library dependencies: '$depends'" ;; esac
            case $depends in *sdl*) fail "wordshow depends on SDL: '$depends'" ;; esac
            case $depends in *libpng*) ;; *) fail "the recording module's libpng is not a dependency: '$depends'" ;; esac
            if [ $window = yes ]; then
                case $(dpkg-deb -f "$deb" Recommends) in
                    *wordshow-window*) ;;
                    *) fail "wordshow does not recommend wordshow-window" ;;
                esac
                case $(dpkg-deb -f "$windowdeb" Depends) in
                    *wordshow*libsdl2*) ;;
                    *) fail "wordshow-window does not depend on wordshow and SDL: '$(dpkg-deb -f "$windowdeb" Depends)'" ;;
                esac
                dpkg-deb -x "$windowdeb" "$work/unpacked"
            fi
            [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
            # The hack, its settings and the menu entry are in the package that can run them.
            desktopfiles='share/xscreensaver/config/wordshow.xml|libexec/xscreensaver/wordshow|share/applications/wordshow.desktop|share/icons/hicolor/.*/wordshow.png'
            grep -qE "$desktopfiles" <<<"$(dpkg-deb -c "$deb")" && fail "wordshow holds what only the window runs: $(dpkg-deb -c "$deb" | grep -E "$desktopfiles")"
            if [ $window = yes ]; then
                [ "$(dpkg-deb -c "$windowdeb" | grep -cE "$desktopfiles")" -ge 5 ] ||
                    fail "wordshow-window lacks the hack, its settings, the menu entry or its icons: $(dpkg-deb -c "$windowdeb" | grep -E "$desktopfiles")"
            fi
            dpkg-deb -x "$deb" "$work/unpacked"
            check_tree "$work/unpacked" /usr
            check_lintian "$work"/package/*.deb
        else
            fail "cpack made no wordshow and wordshow-window .debs: $(ls "$work/package")"
        fi
    else
        fail "cpack failed: $(tail -5 "$work/cpack.log")"
    fi
    [ $failures = "$before" ] && echo "ok   [package]"
else
    echo "skip [package]: cpack, dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed"
fi

[ $failures = 0 ]
