#!/usr/bin/env bash
# The word show in a real xterm on a private X server, 80 x 25 cells:
#   sixel   (-ti vt340): the page drawn as pixels, the word's colours where the page is and
#           nowhere else, the word read back by OCR at its last size, the command keys screen
#           as text with the picture gone, ESC ending the program with status 0;
#   protocol (kitty, when installed): the same through the image protocol;
#   cells   (-ti vt420, no sixel; and vt340 with WORDSHOW_PIXELS=cells): no image sent at all.
# Needs WORDSHOW_BIN. Skips (77) without xterm, Xvfb, xdotool, script or ImageMagick's import.
set -uo pipefail
. "$(dirname "$0")/../../../../tests/support/shellkit.sh"

xvfbsize=800x600x24
. "$(dirname "$0")/../../../../tests/support/xtermkit.sh"

nonblack() {
    $convert "$1" -crop "$2" +repage -fill white +opaque black -fill black -opaque black \
        -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}
# start <name> <xterm terminal id> [setting]: the show with the list Hello (blue trail,
# light magenta word: colours the command keys screen has not) in an xterm of 80 x 25 cells
# of the fixed 6 x 13 font at the top left, in direct colour; what the program writes is kept
# in a typescript.
start() {
    casefolder "$1" Hello 1 13
    showscript "${3:-}"
    if [ "$2" = kitty ]; then
        # 84 x 27 cells of 9 x 20 in kitty's default font.
        inkitty 760 540
    else
        xterm -ti "$2" -xrm 'XTerm*numColorRegisters: 256' -fn fixed -geometry 80x25+0+0 \
            -e bash "$dir/run.sh" 2>/dev/null &
        term=$!
    fi
    waitfor "the typescript" 10 exists "$dir/typescript"
}

# pictured <picture region>: over thirty screenshots, the word's colours in the picture and
# none of them outside it, and OCR reading the word in at least one; then a key brings the
# command keys screen as text with nothing of the picture left, and ESC ends the program.
pictured() {
    local region=$1 trail=0 word=0 outside=0 read="" i r y o
    for i in $(seq 30); do
        shot "$dir/s$i.png"
        r=$(count "$dir/s$i.png" '#0000AA' "$region")
        y=$(count "$dir/s$i.png" '#FF55FF' "$region")
        o=$(( $(count "$dir/s$i.png" '#0000AA' 800x600+0+0) - r ))
        [ "${r:-0}" -gt "$trail" ] && trail=$r
        [ "${y:-0}" -gt "$word" ] && word=$y
        [ "$o" -gt "$outside" ] && outside=$o
        sleep 0.15
    done
    [ "$trail" -gt 200 ] || fail "the blue trail is not in the picture ($trail pixels at most)"
    [ "$word" -gt 100 ] || fail "the light magenta word is not in the picture ($word pixels at most)"
    [ "$outside" = 0 ] || fail "$outside blue pixels outside the picture"
    if command -v tesseract >/dev/null; then
        for i in $(seq 30); do
            $convert "$dir/s$i.png" -crop "$region" +repage -resize 300% "$dir/o$i.png"
            if grep -qi hello <<<"$(tesseract "$dir/o$i.png" - --psm 7 2>/dev/null)"; then read=$i; break; fi
        done
        [ -n "$read" ] || fail "OCR read Hello in none of 30 screenshots"
    else
        echo "note [$current]: tesseract is not installed; legibility not judged"
    fi

    key a
    # The title is light red, a colour the picture has not.
    keysdrawn() { shot "$dir/keys.png" && [ "$(count "$dir/keys.png" '#FF5555' 800x600+0+0)" -gt 50 ]; }
    waitfor "the command keys screen" 10 keysdrawn
    sleep 0.5
    shot "$dir/keys.png"
    [ "$(count "$dir/keys.png" '#0000AA' 800x600+0+0)" = 0 ] || fail "the picture is still there under the text"
    [ "$(count "$dir/keys.png" '#FF55FF' 800x600+0+0)" = 0 ] || fail "the word is still there under the text"
}

# --- sixel: the picture is 416 x 312 pixels from cell column 5 (x 30) at the top, off the last row
start sixel vt340
if waitfor "a sixel image" 20 sixels; then
    pictured 416x312+30+0
fi
finish
[ $failures = 0 ] && pass

# --- the image protocol, where kitty runs: 84 x 27 cells of 9 x 20, the picture 720 x 540 from
# cell column 2 (x 18) at the top
if command -v kitty >/dev/null; then
    before=$failures
    start protocol kitty
    # kitty drawing on the processor may take a while to start on a loaded machine.
    if waitfor "an image-protocol image" 60 transmissions; then
        ! sixels || fail "a sixel image was sent"
        pictured 720x540+18+0
    fi
    finish
    [ $failures = "$before" ] && pass
else
    echo "note [protocol]: kitty is not installed; the image protocol not run"
fi

# --- no sixel: cells, no image sent
for c in "vt420 auto" "vt340 cells"; do
    set -- $c
    before=$failures
    start "cells-$1-$2" "$1" "$2"
    # Once the page shows, the show has chosen how to draw it: no image may have gone before.
    incells() { shot "$dir/c.png" && [ "$(nonblack "$dir/c.png" 480x325+0+0)" -gt 200 ]; }
    waitfor "the page shown in cells" 30 incells
    ! sixels || fail "a sixel image was sent"
    ! transmissions || fail "an image-protocol image was sent"
    finish
    [ $failures = "$before" ] && pass
done

[ $failures = 0 ] && echo "xterm: all ok"
[ $failures = 0 ]
