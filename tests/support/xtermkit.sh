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
# The typescript holds a sixel image.
sixels() { grep -aq $'\eP0;1;0q' "$dir/typescript"; }
