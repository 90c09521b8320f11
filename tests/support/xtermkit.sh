# What the scripts that photograph the show in a real terminal on a private X server share:
# the tools checked (a skip, 77, without them), the built program, a work folder and an X
# server of its own (set xvfbsize, WxHxD, before sourcing), everything ended on the way out,
# and the screenshots measured. Source it after shellkit.sh.
for tool in xterm Xvfb xdotool script import; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
bin=${WORDSHOW_BIN:?WORDSHOW_BIN must name the directory of the built programs}
wordshow="$bin/wordshow"
[ -x "$wordshow" ] || { echo "FAIL: $wordshow is missing"; exit 1; }
# ImageMagick's own convert, whatever stands first in PATH under that name.
convert=/usr/bin/convert
[ -x $convert ] || convert=convert

work=$(mktemp -d)
dir=$work
xvfb=""
term=""
# A run cut short leaves script (and the program under it) behind the terminal killed: script
# goes first, which ends the program.
cleanup() {
    [ -n "$term" ] && [ -s "$dir/script.pid" ] && kill "$(cat "$dir/script.pid")" 2>/dev/null
    [ -n "$term" ] && kill "$term" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

privatexvfb "$work" "${xvfbsize:?set xvfbsize before sourcing xtermkit.sh}" || { echo "SKIP: Xvfb did not start"; exit 77; }

exists() { [ -e "$1" ]; }
shot() { import -window root "$1" 2>/dev/null; }
# How many pixels near the colour (#RRGGBB) in a region WxH+X+Y of a picture: scaled pictures
# blend a stroke's edges with what is beside it.
count() {
    $convert "$1" -crop "$3" +repage -fuzz 20% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}
# The typescript holds a sixel image, or an image-protocol transmission.
sixels() { grep -aq $'\eP0;1;0q' "$dir/typescript"; }
transmissions() { grep -aq 'a=T,' "$dir/typescript"; }

# Keys typed into the terminal, the pointer over it.
key() { xdotool mousemove 100 100 key "$@" 2>/dev/null; }

# showscript [pixels]: the case folder's run.sh, the show started in the folder under script,
# what it writes kept in typescript, script's pid in script.pid (for the clean-up) and the
# show's status in status. pixels is WORDSHOW_PIXELS; empty is auto. The show is told the
# terminal takes direct colour unless showcolorterm is set: to nothing (the terminal's own
# COLORTERM) or another assignment. The terminal's modes (stty -g) are kept in stty.before
# and stty.after; the commands in showafter, when set, run once the show has ended.
showscript() {
    cat >"$dir/run.sh" <<RUN
cd '$dir'
stty -g >stty.before
bash -c 'echo \$\$ >script.pid; exec env ${showcolorterm-COLORTERM=truecolor} WORDSHOW_DISPLAY=terminal WORDSHOW_PIXELS="${1:-}" script -q -e -c "$wordshow" typescript'
echo \$? >status.now
stty -g >stty.after
mv status.now status
${showafter:-}
RUN
}

# inkitty <width> <height>: run.sh in kitty, a window of width x height pixels drawn by Mesa on
# the processor; its pid in term.
inkitty() {
    LIBGL_ALWAYS_SOFTWARE=1 kitty -o initial_window_width="$1" -o initial_window_height="$2" \
        -o remember_window_size=no bash "$dir/run.sh" >/dev/null 2>&1 &
    term=$!
}

# ESC ends the show with status 0; the terminal goes with it.
finish() {
    key Escape
    waitfor "the program to end" 10 exists "$dir/status" && [ "$(cat "$dir/status")" = 0 ] ||
        fail "status $(cat "$dir/status" 2>/dev/null)"
    kill "$term" 2>/dev/null
    wait "$term" 2>/dev/null
    term=""
}
