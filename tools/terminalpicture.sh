#!/usr/bin/env bash
# The README's picture of the show in a terminal that draws pixels: a real xterm with sixel
# (-ti vt340, 80 x 25 cells of the fixed 6 x 13 font) on a private X server, running the show
# over the demo word list, screenshotted every few tenths of a second for one round of the
# list. tesseract reads the picture in each screenshot; the table says in how many each demo
# word was read, and docs/sixel.png is the screenshot of a word read at its largest.
# With --kitty, the same in kitty through the image protocol (640 x 480 in 84 x 27 cells),
# judged the same way; the README's picture is then left as it is.
# Usage: tools/terminalpicture.sh [--kitty] [build directory, default build]
set -euo pipefail
. "$(dirname "$0")/../tests/support/shellkit.sh"

repo=$(cd "$(dirname "$0")/.." && pwd)
terminal=xterm
if [ "${1:-}" = --kitty ]; then terminal=kitty; shift; fi
build=$(cd "${1:-$repo/build}" && pwd)
seconds=${PICTURE_SECONDS:-25}
for tool in $terminal Xvfb import tesseract xdotool; do
    command -v $tool >/dev/null || { echo "terminalpicture: $tool is not installed" >&2; exit 1; }
done
[ -x "$build/bin/wordshow" ] && [ -f "$build/share/WORD.DAT" ] || { echo "terminalpicture: build first" >&2; exit 1; }
convert=/usr/bin/convert
[ -x $convert ] || convert=convert

work=$(mktemp -d)
xvfb="" term=""
trap '[ -n "$term" ] && kill "$term" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/share/WORD.DAT" "$work/"

privatexvfb "$work" 800x600x24 || { echo "terminalpicture: Xvfb did not start" >&2; exit 1; }

cd "$work"
if [ $terminal = kitty ]; then
    # 84 x 27 cells of 9 x 20 in kitty's default font; drawn by Mesa on the processor.
    LIBGL_ALWAYS_SOFTWARE=1 kitty -o initial_window_width=760 -o initial_window_height=540 \
        -o remember_window_size=no env WORDSHOW_DISPLAY=terminal "$build/bin/wordshow" >/dev/null 2>&1 &
    crop=640x480+54+20
else
    xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -fn fixed -geometry 80x25+0+0 \
        -e env WORDSHOW_DISPLAY=terminal "$build/bin/wordshow" 2>/dev/null &
    crop=433x325+20+2   # the picture alone, from cell column 3, inside xterm's border of 2
fi
term=$!
window=""
for _ in $(seq 100); do   # kitty on Mesa's software rasteriser can take seconds to map
    window=$(xdotool search --pid "$term" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
sleep 1
[ -n "$window" ] || { echo "terminalpicture: no xterm window" >&2; exit 1; }

end=$((SECONDS + seconds))
n=0
while [ $SECONDS -lt $end ]; do
    n=$((n + 1))
    import -window "$window" "$(printf 'shot%04d.png' $n)" 2>/dev/null
    sleep 0.2
done
kill "$term" 2>/dev/null
term=""

words=$(grep -v '^#' "$repo/wordshow/demo/words.txt" | cut -d' ' -f3-)
declare -A seen
best="" bestsize=0
for f in shot*.png; do
    # The picture alone, as one line of text.
    $convert "$f" -crop $crop +repage -resize 300% "ocr.png"
    text=$(tesseract ocr.png - --psm 7 2>/dev/null | tr '\n' ' ')
    while IFS= read -r w; do
        if grep -qiF -- "$w" <<<"$text"; then
            seen[$w]=$(( ${seen[$w]:-0} + 1 ))
            size=$($convert "$f" -fill white +opaque black -format '%[fx:int(mean*w*h)]' info:)
            [ "$size" -gt "$bestsize" ] && best=$f bestsize=$size
        fi
    done <<<"$words"
done

echo "$n screenshots over $seconds s; demo words read by tesseract:"
while IFS= read -r w; do
    printf '  %-16s %s\n' "$w" "${seen[$w]:-0}"
done <<<"$words"
[ -n "$best" ] || { echo "terminalpicture: no word was read" >&2; exit 1; }
[ $terminal = xterm ] || exit 0
mkdir -p "$repo/docs"
cp "$best" "$repo/docs/sixel.png"
echo "docs/sixel.png: $best"
