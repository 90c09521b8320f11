#!/usr/bin/env bash
# wordshow --window-id and --root under a private X server: the show drawn into a window made by
# another program (python3-xlib), read by tesseract; the picture at 4:3 with black bars that
# follows the window's size; SIGTERM ending it within a second; the window's destruction
# ending it with status 0; --root into XSCREENSAVER_WINDOW's window, and into the root window;
# -s in the program's own window ending at the first key; the X server's end ending it with 1;
# --fps's frame rate in a corner, and --display naming the X display; --root and --window-id on
# screens of 16, 15, 30 and 8 bits (PseudoColor).
# Needs WORDSHOW_BIN. Skips (77) without Xvfb, python3-xlib, ImageMagick or tesseract.
set -uo pipefail
. "$(dirname "$0")/support/shellkit.sh"
bin=${WORDSHOW_BIN:?WORDSHOW_BIN must name the directory of the built programs}
python=/usr/bin/python3
for tool in Xvfb import convert tesseract; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
$python -c 'import Xlib' 2>/dev/null || { echo "SKIP: python3-xlib is not installed"; exit 77; }
[ -x "$bin/wordshow" ] || { echo "FAIL: $bin/wordshow is missing"; exit 1; }
[ -f "$bin/../lib/wordshow/window.so" ] || { echo "SKIP: built without the window module"; exit 77; }

work=$(mktemp -d)
show=""
maker=""
cleanup() {
    [ -n "$show" ] && kill "$show" 2>/dev/null
    [ -n "$maker" ] && kill "$maker" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
privatexvfb "$work" 1024x768x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
support=$(cd "$(dirname "$0")/support" && pwd)
cd "$work" || exit 1
# One word, its trail blue (1) and itself light magenta (13), as the list editor writes it.
{ wordrecord Hello 1 13; printf '\032'; } >WORD.DAT

# The other program's window: its id in win; commands to it through fd 7.
newwindow() {
    rm -f maker.in maker.out
    mkfifo maker.in
    $python "$support/otherwindow.py" "$1" "$2" <maker.in >maker.out &
    maker=$!
    exec 7>maker.in
    waitfor "the other program's window" 10 test -s maker.out || return 1
    win=$(head -1 maker.out)
}
tell() { echo "$*" >&7; waitfor "the window to $*" 10 grep -q done maker.out; : >maker.out; }

# A show a failed case left running is ended, so the next case has the screen to itself.
stopshow() {
    if [ -n "$show" ]; then kill "$show" 2>/dev/null; wait "$show" 2>/dev/null; fi
    show=""
}
shot() { import -window "$1" "$2" 2>/dev/null; }
# reads <window>: tesseract reads Hello in a screenshot of it. One thread: on a busy machine
# its threads would only wait for each other.
reads() {
    shot "$1" read.png && grep -qi hello <<<"$(OMP_THREAD_LIMIT=1 tesseract read.png - --psm 6 2>/dev/null)"
}
# pixels <file> <geometry> <colour> [fuzz]: how many pixels of that colour the area holds, or
# within fuzz (a percentage) of it.
pixels() {
    convert "$1" -crop "$2" +repage -fuzz "${4:-0}" -fill black +opaque "$3" -fill white -opaque "$3" \
        -format '%[fx:round(mean*w*h)]' info:
}
# The word is drawn in the picture's area of a 1000x400 window (533x400 from x 233).
wordinplace() {
    shot "$win" wide.png && [ "$(pixels wide.png 533x400+233+0 '#FF55FF')" -gt 20 ]
}

current="window-id"
newwindow 800 600 || exit 1
"$bin/wordshow" --window-id "$win" 2>err.txt &
show=$!
waitfor "tesseract to read the word in the other program's window" 30 reads "$win" && pass

# The bars are black where the window was white, and nothing of the word lies in them.
barsblack() {
    local bar
    for bar in 233x400+0+0 233x400+767+0; do
        [ "$(pixels wide.png "$bar" white)" = 0 ] && [ "$(pixels wide.png "$bar" '#FF55FF')" = 0 ] || return 1
    done
}
barsdetail() {
    local bar
    for bar in 233x400+0+0 233x400+767+0; do
        echo "bar $bar: $(pixels wide.png "$bar" white) white and $(pixels wide.png "$bar" '#FF55FF') magenta pixels"
    done
}
newlayout() { wordinplace && barsblack; }

current="follows the size"
before=$failures
tell size 1000 400
# A growth step drawn at the old size, just before the program hears of the new one, can put
# the word in the middle of a window still white: the new layout is waited for, then its bars
# must stay black (the word itself starts small again when the list does).
if waitfor "the word in the picture's new place and black bars" 20 newlayout; then
    for i in 1 2 3 4 5; do
        { shot "$win" wide.png && barsblack; } || { fail "the bars did not stay black: $(barsdetail | tr '\n' ' ')"; break; }
        sleep 0.1
    done
    [ $failures = "$before" ] && pass
else
    fail "$(barsdetail | tr '\n' ' ')"
fi

current="SIGTERM"
kill -TERM "$show"
ended() { ! kill -0 "$show" 2>/dev/null; }
# Ending at once is the behaviour: a screen saver's hack is stopped whenever a key is pressed.
if waitfor "the end after SIGTERM" 1 ended; then
    wait "$show"; status=$?
    if [ "$status" = $((128 + 15)) ]; then pass; else fail "status $status, not that of SIGTERM"; fi
fi
stopshow

current="window destroyed"
before=$failures
"$bin/wordshow" -window-id "$win" 2>err.txt &
show=$!
waitfor "the word again" 30 reads "$win"
tell destroy
if waitfor "the end after the window went" 10 ended; then
    wait "$show"; status=$?
    [ "$status" = 0 ] || fail "status $status, not 0: $(cat err.txt)"
    [ $failures = "$before" ] && pass
fi
stopshow
kill "$maker" 2>/dev/null; maker=""

current="--root, XSCREENSAVER_WINDOW"
newwindow 640 480 || exit 1
XSCREENSAVER_WINDOW=$(printf '%d' "$win") "$bin/wordshow" --root 2>err.txt &
show=$!
waitfor "tesseract to read the word in XSCREENSAVER_WINDOW's window" 30 reads "$win" && pass
kill -TERM "$show"; wait "$show"; show=""
kill "$maker" 2>/dev/null; maker=""

# --fps: the frame rate in the lower left corner of the picture, where without it the picture
# of this list is black.
current="--fps"
before=$failures
newwindow 640 480 || exit 1
"$bin/wordshow" --window-id "$win" 2>err.txt &
show=$!
if waitfor "the word without --fps" 30 reads "$win"; then
    [ "$(pixels read.png 120x30+0+450 white)" = 0 ] || fail "the corner is not black without --fps"
fi
stopshow
"$bin/wordshow" --window-id "$win" --fps 2>err.txt &
show=$!
readsfps() {
    shot "$win" fps.png && convert fps.png -crop 120x30+0+450 +repage -scale 400% -negate -bordercolor white -border 20 fpsbig.png &&
        grep -qE 'FPS: *[0-9]+[.,][0-9]' <<<"$(OMP_THREAD_LIMIT=1 tesseract fpsbig.png - --psm 7 2>/dev/null)"
}
waitfor "tesseract to read the frame rate in the lower left corner" 30 readsfps
stopshow
[ $failures = "$before" ] && pass

# --display is the X display, whatever DISPLAY says. A fresh window: the last one still shows
# the picture of the show before.
current="--display"
kill "$maker" 2>/dev/null; maker=""
newwindow 640 480 || exit 1
DISPLAY=:nonesuch "$bin/wordshow" --display "$DISPLAY" --window-id "$win" 2>err.txt &
show=$!
waitfor "tesseract to read the word on the display --display names" 30 reads "$win" && pass
stopshow
kill "$maker" 2>/dev/null; maker=""

current="--root"
env -u XSCREENSAVER_WINDOW "$bin/wordshow" -root 2>err.txt &
show=$!
waitfor "tesseract to read the word in the root window" 30 reads root && pass
kill -TERM "$show"; wait "$show"; show=""

# A window that is not there: no graphics hardware for the program (status 1), and one line
# naming the window.
current="no such window"
before=$failures
timeout -k 5 30 "$bin/wordshow" --window-id 0x7ffffff >out.txt 2>err.txt
status=$?
[ "$status" = 1 ] || fail "status $status, not 1: $(cat err.txt)"
[ "$(wc -l <err.txt)" = 1 ] && grep -q "0x7ffffff" err.txt || fail "standard error is not one line naming the window: $(cat err.txt)"
[ $failures = "$before" ] && pass

# -s in the program's own window: the first key typed at it ends the show with 0, where it
# would open the command keys screen.
current="-s in its own window"
before=$failures
if command -v xdotool >/dev/null; then
    # The window's video system opens the desktop bus library, which keeps what it allocated
    # (the window tests' own suppressions, for a sanitizer build).
    supp=$support/../../platform/display/window/tests/window_lsan.supp
    env -u WAYLAND_DISPLAY WORDSHOW_DISPLAY=window LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$supp" \
        "$bin/wordshow" -s 2>err.txt &
    show=$!
    ownwindow() { xdotool search --onlyvisible --name '^wordshow' >/dev/null; }
    if waitfor "the program's own window" 30 ownwindow; then
        # No window manager: the keys go where the pointer is.
        xdotool mousemove 512 384 key a
        if waitfor "the end at the first key" 10 ended; then
            wait "$show"; status=$?
            [ "$status" = 0 ] || fail "status $status, not 0: $(cat err.txt)"
            [ $failures = "$before" ] && pass
        fi
    fi
    stopshow
else
    echo "note [$current]: xdotool is not installed; not tried"
fi

# Last on this server, as it ends it: its going away ends the show with status 1 and one line.
current="X server gone"
before=$failures
"$bin/wordshow" --root 2>err.txt &
show=$!
if waitfor "the word on the root window" 30 reads root; then
    kill "$xvfb"; wait "$xvfb" 2>/dev/null; xvfb=""
    if waitfor "the end after the X server went" 10 ended; then
        wait "$show"; status=$?
        [ "$status" = 1 ] || fail "status $status, not 1"
        grep -q "went away" err.txt || fail "standard error does not say so: $(cat err.txt)"
        [ $failures = "$before" ] && pass
    fi
fi
stopshow

# Every depth an X screen may have beside the 24 bits above: true colour of 16, 15 and 30 bits,
# and 8-bit PseudoColor, whose colour map the show allocates the PC's sixteen colours in. On
# each, --root and --window-id draw the word, read by tesseract, in its colours (light magenta
# over its blue trail, as near as the depth shows them).

# The whole shot, within a few per cent of each colour.
incolours() {
    shot "$1" colours.png && [ "$(pixels colours.png 100%x100%+0+0 '#FF55FF' 3%)" -gt 200 ] &&
        [ "$(pixels colours.png 100%x100%+0+0 '#0000AA' 3%)" -gt 200 ]
}
drawn() { reads "$1" && incolours "$1"; }
waitdump() { echo "  its standard error: $(cat err.txt)"; }
for depth in 16 15 30 8; do
    rm -f "$work/display"
    current="depth $depth, --root"
    privatexvfb "$work" 1024x768x$depth || { fail "Xvfb did not start"; continue; }
    "$bin/wordshow" --root 2>err.txt &
    show=$!
    waitfor "the word in its colours on the root window" 30 drawn root && pass
    stopshow
    current="depth $depth, --window-id"
    if newwindow 640 480; then
        "$bin/wordshow" --window-id "$win" 2>err.txt &
        show=$!
        waitfor "the word in its colours in the other program's window" 30 drawn "$win" && pass
        stopshow
        kill "$maker" 2>/dev/null; maker=""
    fi
    kill "$xvfb"; wait "$xvfb" 2>/dev/null; xvfb=""
done

[ $failures = 0 ] && echo "all window id checks passed" || echo "$failures window id check(s) failed"
[ $failures = 0 ]
