#!/usr/bin/env bash
# The install into a temporary DESTDIR, and the Debian package, each run where they landed:
# oddword prints an entry, wordshow shows the installed demo list headless and ends at ESC
# with 0, the manual pages are where man finds them.
# Needs WORDSHOW_BUILD (the build tree) and WORDSHOW_SOURCE.
set -uo pipefail

build=${WORDSHOW_BUILD:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$current]: $*"; failures=$((failures + 1)); }

# check_tree <root> <prefix>: the installed files under root/prefix work.
check_tree() {
    local root=$1 prefix=$2
    for f in games/wordshow games/oddword share/man/man6/wordshow.6 share/man/man6/oddword.6 \
             share/wordshow/WORD.DAT share/doc/wordshow/WORDSHOW.TXT share/doc/wordshow/NOTICE \
             share/doc/wordshow/copyright share/doc/wordshow/README.md share/doc/wordshow/docs/show.gif; do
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

    MANPATH=$root$prefix/share/man MANWIDTH=80 man 6 wordshow 2>/dev/null | grep -q "WORDSHOW_ADAPTER" ||
        fail "man 6 wordshow does not find the installed page"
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
        deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
        if [ -n "$deb" ]; then
            depends=$(dpkg-deb -f "$deb" Depends)
            case $depends in *libc6*) ;; *) fail "no shared library dependencies: '$depends'" ;; esac
            [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
            dpkg-deb -x "$deb" "$work/unpacked"
            check_tree "$work/unpacked" /usr
        else
            fail "cpack made no .deb"
        fi
    else
        fail "cpack failed: $(tail -5 "$work/cpack.log")"
    fi
    [ $failures = "$before" ] && echo "ok   [package]"
else
    echo "skip [package]: cpack, dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed"
fi

[ $failures = 0 ]
