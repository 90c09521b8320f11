#!/usr/bin/env bash
# The show as XScreenSaver runs its hacks: XScreenSaver itself, under a private X server, is
# given wordshow --root as its one hack and told to blank; a screenshot of the screen must
# show the word of the list kept in the user's ~/.local/share/wordshow, read by tesseract, and
# the hack ends when XScreenSaver stops it. XScreenSaver refuses to run as root, so where the
# tests run as root it runs as nobody in a home of its own.
# Needs WORDSHOW_BIN. Skips (77) without xscreensaver, Xvfb, ImageMagick or tesseract, or as
# root without setpriv. KEEPSHOT=<folder> keeps the last screenshots of a failed run there.
set -uo pipefail
. "$(dirname "$0")/support/shellkit.sh"
bin=${WORDSHOW_BIN:?WORDSHOW_BIN must name the directory of the built programs}
for tool in xscreensaver xscreensaver-command Xvfb import convert tesseract; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x "$bin/wordshow" ] || { echo "FAIL: $bin/wordshow is missing"; exit 1; }
[ -f "$bin/../lib/wordshow/window.so" ] || { echo "SKIP: built without the window module"; exit 77; }

work=$(mktemp -d)
chmod 755 "$work"
saver=""
cleanup() {
    if [ -n "$saver" ]; then kill "$saver" 2>/dev/null; wait "$saver" 2>/dev/null; fi
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

as=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: as root, setpriv is needed to run xscreensaver as nobody"; exit 77; }
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    # nobody must reach the built program and its module.
    "${as[@]}" test -x "$bin/wordshow" || { echo "SKIP: nobody cannot run $bin/wordshow"; exit 77; }
fi

privatexvfb "$work" 1024x768x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
home=$work/home
mkdir -p "$home/.local/share/wordshow"
{ wordrecord Hello 1 13; printf '\032'; } >"$home/.local/share/wordshow/WORD.DAT"
# One hack, chosen at once; no lock, fade or splash to wait through.
cat >"$home/.xscreensaver" <<'SETTINGS'
mode:		one
selected:	0
timeout:	1:00:00
lock:		False
splash:		False
fade:		False
unfade:		False
programs:	wordshow --root \n
SETTINGS
[ "$(id -u)" = 0 ] && chown -R 65534:65534 "$home"
user() { "${as[@]}" env -i HOME="$home" PATH="$bin:/usr/bin:/bin" DISPLAY="$DISPLAY" "$@"; }

current=xscreensaver
# The daemon answers once it is up; on a busy machine its start may take a while, and now and
# then a start stalls before it has even asked the server for its input devices: one that has
# not answered in 40 s is ended and started again, three times at most.
answers() { user xscreensaver-command -time >/dev/null 2>&1; }
started=""
for attempt in 1 2 3; do
    user xscreensaver -no-splash -verbose >"$work/xscreensaver.log" 2>&1 &
    saver=$!
    for _ in $(seq 400); do answers && { started=yes; break; }; sleep 0.1; done
    [ -n "$started" ] && break
    echo "xscreensaver did not answer in 40 s (start $attempt); its log:"
    tail -5 "$work/xscreensaver.log"
    kill "$saver" 2>/dev/null
    wait "$saver" 2>/dev/null
    saver=""
done
[ -n "$started" ] ||
    { fail "timed out waiting for xscreensaver to start"; echo "---- xscreensaver:"; tail -20 "$work/xscreensaver.log"; exit 1; }
user xscreensaver-command -activate >/dev/null || fail "xscreensaver-command -activate failed"

hackrunning() { pgrep -u "$(user id -u)" -f "wordshow --root" >/dev/null; }
reads() {
    import -window root "$work/screen.png" 2>/dev/null &&
        grep -qi hello <<<"$(OMP_THREAD_LIMIT=1 tesseract "$work/screen.png" - --psm 6 2>/dev/null)"
}
if waitfor "xscreensaver to run the hack" 20 hackrunning; then
    waitfor "tesseract to read the word on the blanked screen" 40 reads && pass
fi

current="deactivate"
user xscreensaver-command -deactivate >/dev/null
hackgone() { ! hackrunning; }
waitfor "the hack to end when the screen comes back" 10 hackgone && pass
if [ $failures != 0 ]; then echo "---- xscreensaver:"; tail -20 "$work/xscreensaver.log"; [ -n "${KEEPSHOT:-}" ] && cp "$work"/*.png "$KEEPSHOT"; fi

[ $failures = 0 ] && echo "all XScreenSaver checks passed" || echo "$failures XScreenSaver check(s) failed"
[ $failures = 0 ]
