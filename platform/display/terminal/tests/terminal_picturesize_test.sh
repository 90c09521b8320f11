#!/usr/bin/env bash
# Pictures in a real terminal as its size changes, xterm with sixel (-ti vt340) on a private X
# server, cells of the fixed 6 x 13 font:
#   small:    started at 60 x 20, a key typed, the window enlarged to 80 x 25: the command keys
#             screen comes and ESC ends the program;
#   large:    at 160 x 50 (960 x 650 pixels) the picture fills the height at 4:3 but for the
#             last row, which sixel keeps off (849 x 637);
#             in kitty (when installed) a window of 1300 x 800 likewise, not 640 x 480;
#   largest:  at 230 x 67 the picture is kept within the largest image xterm says it draws;
#   resize:   shrunk and grown again, several times: the picture drawn whole, nothing of the
#             terminal's own white left, and none of the word's colours outside the picture;
#             then, at the next word (green), nothing of the word drawn before (blue, magenta);
#   continue: Ctrl+Z at a shell with job control, then fg, through the first word: the same;
#             then resized while stopped, the picture laid out for the new size on fg.
# Needs WORDSHOW_BIN. Skips (77) without xterm, Xvfb, xdotool, script or ImageMagick's import.
set -uo pipefail
. "$(dirname "$0")/../../../../tests/support/shellkit.sh"

xvfbsize=1400x900x24
. "$(dirname "$0")/../../../../tests/support/xtermkit.sh"

# The width of the first sixel image sent, the whole picture (later ones are the parts that
# changed), from its raster attributes: only once written whole (the height after the width),
# since the typescript is read while the show writes it.
picturewidth() { grep -ao $'\eP0;1;0q"1;1;[0-9]*;' "$dir/typescript" | head -1 | sed 's/;$//; s/.*;//'; }
measured() { [ -n "$(picturewidth)" ]; }
window() { xdotool search --pid "$term" 2>/dev/null | head -1; }
# The terminal's area in pixels for cols x rows cells, with xterm's border of two.
pixels() { echo "$(($1 * 6 + 4)) $(($2 * 13 + 4))"; }

# start <name> <cols>x<rows>: the show with the list Hello (blue trail, light magenta word)
# in a sixel xterm, what the program writes kept in a typescript.
start() {
    if [ "$1" = resize ]; then casefolder "$1" Hello 1 13 Green 2 10; else casefolder "$1" Hello 1 13; fi
    showscript
    xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -fn fixed -geometry "$2+0+0" -e bash "$dir/run.sh" 2>/dev/null &
    term=$!
    waitfor "the typescript" 10 exists "$dir/typescript" && waitfor "a sixel image" 20 sixels
}

# The command keys screen's title is light red, a colour the picture has not.
keysdrawn() { shot "$dir/keys.png" && [ "$(count "$dir/keys.png" '#FF5555' 1400x900+0+0)" -gt 50 ]; }

# clean <picture region> <inside region>: over ten screenshots the trail is in the picture,
# none of the word's colours are outside it and nothing of the terminal's white background is
# left inside the terminal's border.
pictureshown() { shot "$dir/p.png" && [ "$(count "$dir/p.png" '#0000AA' "$1")" -gt 100 ]; }
clean() {
    local i outside white
    waitfor "the picture" 10 pictureshown "$1" || return
    for i in $(seq 10); do
        shot "$dir/c$i.png"
        outside=$(( $(count "$dir/c$i.png" '#0000AA' "$2") + $(count "$dir/c$i.png" '#FF55FF' "$2") -
                    $(count "$dir/c$i.png" '#0000AA' "$1") - $(count "$dir/c$i.png" '#FF55FF' "$1") ))
        white=$(count "$dir/c$i.png" '#FFFFFF' "$2")
        [ "$outside" -le 0 ] || { fail "$outside pixels of the word's colours outside the picture (c$i.png)"; cp "$dir/c$i.png" "/tmp/${current}-c$i.png" 2>/dev/null; return; }
        [ "$white" = 0 ] || { fail "$white pixels of the terminal's white left (c$i.png)"; cp "$dir/c$i.png" "/tmp/${current}-c$i.png" 2>/dev/null; return; }
        sleep 0.1
    done
}

# nothingbefore: the list's second word is green; once it shows, nothing of Hello (blue,
# light magenta) may be left anywhere.
nothingbefore() {
    local i left
    greenshown() { shot "$dir/g.png" && [ "$(count "$dir/g.png" '#55FF55' 476x321+4+4)" -gt 100 ]; }
    waitfor "the next word" 30 greenshown || return
    for i in $(seq 5); do
        shot "$dir/g$i.png"
        [ "$(count "$dir/g$i.png" '#55FF55' 476x321+4+4)" -gt 100 ] || break
        left=$(( $(count "$dir/g$i.png" '#0000AA' 476x321+4+4) + $(count "$dir/g$i.png" '#FF55FF' 476x321+4+4) ))
        [ "$left" = 0 ] || { fail "$left pixels of the word before left in the picture (g$i.png)"; break; }
        sleep 0.2
    done
}

# --- started smaller than 80 x 25: a key, then enlarged
if start small 60x20; then
    before=$failures
    key a
    read -r w h <<<"$(pixels 80 25)"
    xdotool windowsize "$(window)" "$w" "$h" 2>/dev/null
    waitfor "the command keys screen after enlarging" 10 keysdrawn
    finish
    [ $failures = "$before" ] && pass
fi

# --- a large terminal: the picture fills its height
if start large 160x50; then
    before=$failures
    waitfor "the picture's size" 10 measured
    [ "$(picturewidth)" = 849 ] || fail "the picture is $(picturewidth) pixels wide in 960 x 650, not 849"
    finish
    [ $failures = "$before" ] && pass
fi

# --- larger than the largest image xterm draws (1000 x 1000 by default): a picture of
# 1161 x 871 would show nothing at all; it stays 1000 wide and is seen
if start largest 230x67; then
    before=$failures
    waitfor "the picture's size" 10 measured
    [ "$(picturewidth)" = 1000 ] || fail "the picture is $(picturewidth) pixels wide, over xterm's 1000"
    waitfor "the picture on the screen" 10 pictureshown 1400x900+0+0
    finish
    [ $failures = "$before" ] && pass
fi

# --- shrunk and grown again: the picture whole, nothing old left. 80 x 25 is 480 x 325 inside
# the border; the picture is 416 x 312 from column 5, off the last row.
if start resize 80x25; then
    before=$failures
    read -r w h <<<"$(pixels 80 25)"
    read -r sw sh <<<"$(pixels 40 12)"
    # Through the whole first word, so that the picture is drawn whole at many of its sizes.
    for gap in 0.05 0.3 0.1 1 0.5 0.7 0.2 0.6 0.4 0.8; do
        xdotool windowsize "$(window)" "$sw" "$sh" 2>/dev/null
        sleep "$gap"
        xdotool windowsize "$(window)" "$w" "$h" 2>/dev/null
        sleep "$gap"
    done
    clean 416x312+32+2 476x321+4+4
    nothingbefore
    finish
    [ $failures = "$before" ] && pass
fi

# --- Ctrl+Z and fg at a shell with job control
casefolder continue Hello 1 13 Green 2 10
before=$failures
xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -fn fixed -geometry 80x25+0+0 \
    -e env -C "$work/continue" PS1='$ ' PROMPT_COMMAND='>ready' COLORTERM=truecolor WORDSHOW_DISPLAY=terminal bash --norc --noprofile -i 2>/dev/null &
term=$!
# The shell is reading its line once it has run PROMPT_COMMAND: a line typed before then may be
# lost as it sets up the terminal, and xterm's cursor alone already puts black on the screen.
prompt() { shot "$work/continue/prompt.png" && [ "$(count "$work/continue/prompt.png" '#000000' 476x321+4+4)" -gt 20 ]; }
ready() { [ -e "$work/continue/ready" ]; }
if waitfor "the shell" 30 ready && waitfor "the prompt" 10 prompt; then
    xdotool mousemove 100 100 type "exec 2>/dev/null; $wordshow; echo \$? >status" 2>/dev/null
    key Return
    waitfor "the picture" 30 pictureshown 416x312+32+2
    # Stopped and continued through the first word, the picture drawn whole each time.
    stopped() { shot "$work/continue/s.png" && [ "$(count "$work/continue/s.png" '#FFFFFF' 476x321+4+4)" -gt 100000 ]; }
    for cycle in 1 2 3 4; do
        rm -f "$work/continue/ready"
        key ctrl+z
        waitfor "the shell's screen" 10 stopped && waitfor "the shell again" 30 ready || break
        xdotool mousemove 100 100 type "fg" 2>/dev/null
        key Return
        waitfor "the picture again" 10 pictureshown 416x312+32+2 || break
    done
    clean 416x312+32+2 476x321+4+4
    nothingbefore
    # Grown to 100 x 30 while stopped, which no resize signal tells the program: on fg the
    # picture is laid out for the new size, 502 x 377 from column 8, its middle (and the
    # word's) at x 299 of the terminal's area where the picture for 80 x 25 had it at 238.
    middle() {
        local colour box
        shot "$work/continue/w.png" || return 1
        for colour in '#FF55FF' '#55FF55'; do
            box=$($convert "$work/continue/w.png" -crop 600x390+2+2 +repage -fuzz 20% \
                -fill black +opaque "$colour" -format '%@' info: 2>/dev/null)
            [[ $box =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+ ]] && [ "${BASH_REMATCH[1]}" -ge 20 ] &&
                echo $((BASH_REMATCH[2] + BASH_REMATCH[1] / 2)) && return 0
        done
        return 1
    }
    laidout() { local x; x=$(middle) && [ "$x" -ge 284 ] && [ "$x" -le 314 ]; }
    rm -f "$work/continue/ready"
    key ctrl+z
    if waitfor "the shell's screen" 10 stopped && waitfor "the shell again" 30 ready; then
        read -r w h <<<"$(pixels 100 30)"
        xdotool windowsize "$(window)" "$w" "$h" 2>/dev/null
        xdotool mousemove 100 100 type "fg" 2>/dev/null
        key Return
        waitfor "the word laid out for 100 x 30" 30 laidout || echo "the word's middle at x $(middle)"
    fi
    key Escape
    waitfor "the program to end" 10 exists "$work/continue/status"
fi
kill "$term" 2>/dev/null
wait "$term" 2>/dev/null
term=""
[ $failures = "$before" ] && pass

# --- kitty, the image protocol: a window of 1300 x 800 is filled, not given 640 x 480
if command -v kitty >/dev/null; then
    casefolder kitty-large Hello 1 13
    before=$failures
    showscript
    inkitty 1300 800
    # Only the part of the picture that is not black goes as an image: Hello at its last
    # size is some 500 pixels wide in the picture of 1040 x 780 that fills the window, and
    # some 300 in one of 640 x 480.
    widest() { grep -ao 'a=T,[^;]*s=[0-9]*' "$dir/typescript" | sed 's/.*s=//' | sort -n | tail -1; }
    large() { [ "$(widest)" -gt 400 ]; }
    if waitfor "the typescript" 10 exists "$dir/typescript" && waitfor "an image" 30 transmissions; then
        waitfor "the word grown as the picture filling the window has it" 30 large ||
            echo "  the widest image: $(widest) pixels"
    fi
    finish
    [ $failures = "$before" ] && pass
else
    echo "note [kitty-large]: kitty is not installed; the image protocol not run"
fi

[ $failures = 0 ] && echo "picture sizes: all ok"
[ $failures = 0 ]
