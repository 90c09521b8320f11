#!/usr/bin/env bash
# How well the show reads in a terminal without pixel graphics. The demo list is recorded on
# the headless machine; the last page of each word (its largest size, over its whole trail)
# is turned into terminal cells by the display's own symbol selection and by libchafa's, shown
# in a real xterm on a private X server, photographed, and read by tesseract. Prints, for each
# terminal size and kind of cell, how many words the reader got right and the time and bytes
# a page took; keeps the screenshots (with the recorded page beside each) in the output
# directory. With --readme, only writes docs/terminal-cells.png instead: the xterm at 100 x 30
# showing the first word at its last size in the cells the display chooses for xterm.
# Usage: tools/cellshots.sh [--readme] [build directory, default build] [output directory]
# CELLSHOTS_SIZES and CELLSHOTS_METHODS narrow the runs (default all sizes and kinds below).
# Needs a build with its tests (for tools/pagecells; libchafa for its methods), and xterm,
# Xvfb, imagemagick, xdotool and tesseract-ocr.
set -euo pipefail
. "$(dirname "$0")/../tests/support/shellkit.sh"

repo=$(cd "$(dirname "$0")/.." && pwd)
readme=0
if [ "${1:-}" = --readme ]; then readme=1; shift; fi
build=$(cd "${1:-$repo/build}" && pwd)
out=${2:-$build/cellshots}
pagecells=$build/tools/pagecells
for tool in xterm Xvfb import convert xdotool tesseract; do
    command -v $tool >/dev/null || { echo "cellshots: $tool is not installed" >&2; exit 1; }
done
[ -x "$pagecells" ] || { echo "cellshots: $pagecells is missing (build with the tests)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

privatexvfb "$work" 1800x1100x24 || { echo "cellshots: Xvfb did not start" >&2; exit 1; }
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The demo list, recorded page by page; a word starts on a cleared (all black) page.
cp "$build/share/WORD.DAT" "$work/"
keys=$(printf 'Wait %.0s' $(seq 12))Esc
(cd "$work" && env -u WAYLAND_DISPLAY WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="$keys" WORDSHOW_RECORD="$work/pages" \
    "$build/bin/wordshow" >/dev/null 2>&1)
mapfile -t lastpages < <(
    prev=""
    for p in "$work/pages"/*.png; do
        [ -n "$prev" ] && [ "$(convert "$p" -format '%[fx:maxima]' info:)" = 0 ] && echo "$prev"
        prev=$p
    done | head -12)
mapfile -t words < <(grep -v '^#' "$repo/wordshow/demo/words.txt" | cut -d' ' -f3-)
[ ${#lastpages[@]} = 12 ] || { echo "cellshots: found ${#lastpages[@]} words in the recording, not 12" >&2; exit 1; }

# shoot <bytes file> <cols> <rows> <png>: the bytes shown in an xterm of that size, taken once
# they are all written and two screenshots running agree; a window that does not come up (a
# loaded machine) is tried again once the display answers.
shoot() {
    local try
    for try in 1 2 3; do
        shootonce "$@" && return 0
        waitfor "the display" 10 xdotool getdisplaygeometry || return 1
    done
    return 1
}
drawn() {
    import -window "$1" -strip "$work/now.png" 2>/dev/null || return 1
    [ "$(convert "$work/now.png" -format '%[fx:maxima]' info:)" != 0 ] || return 1
    cmp -s "$work/now.png" "$work/before.png" && return 0
    mv "$work/now.png" "$work/before.png"
    return 1
}
shootonce() {
    local title="cellshot-$$-$RANDOM"
    rm -f "$work/written" "$work/before.png"
    xterm -T "$title" -fa "DejaVu Sans Mono" -fs 10 -geometry "$2x$3+0+0" -bg black -fg grey -b 0 \
        -xrm 'XTerm*cursorColor: black' -e sh -c "cat '$1'; printf '\033[?25l'; touch '$work/written'; sleep 60" &
    local term=$! window=""
    for _ in $(seq 200); do
        window=$(xdotool search --name "$title" 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.05
    done
    local status=1
    if [ -n "$window" ] && waitfor "the cells written" 20 test -e "$work/written" &&
        waitfor "the cells drawn" 20 drawn "$window"; then
        mv "$work/now.png" "$4" && status=0
    fi
    kill $term 2>/dev/null || true
    wait $term 2>/dev/null || true
    return $status
}

# What tesseract reads on the band of the screenshot where the show centres its words
# (a third of the way down), in lower case without blanks.
readword() {
    convert "$1" -gravity north -crop 100%x32%+0+$(($(identify -format %h "$1") * 18 / 100)) +repage \
        -colorspace gray -negate -resize 200% "$work/band.png"
    tesseract "$work/band.png" - --psm 7 2>/dev/null | tr -d ' \n' | tr 'A-Z' 'a-z'
}

if [ $readme = 1 ]; then
    "$pagecells" "${lastpages[0]}" 100 30 quadrants >"$work/cells.bin"
    shoot "$work/cells.bin" 100 30 "$repo/docs/terminal-cells.png" || { echo "cellshots: no xterm window" >&2; exit 1; }
    echo "wrote docs/terminal-cells.png"
    exit 0
fi

read -r -a methods <<<"${CELLSHOTS_METHODS:-half quadrants sextants braille chafa-half chafa-quadrants chafa-sextants chafa-braille}"
read -r -a sizes <<<"${CELLSHOTS_SIZES:-100x30 160x50}"
printf '%-9s %-16s %6s %10s %9s   %s\n' size cells read "ms/page" bytes "misread (word: what was read)"
for size in "${sizes[@]}"; do
    cols=${size%x*} rows=${size#*x}
    for method in "${methods[@]}"; do
        right=0 misread="" total_ms=0 total_bytes=0
        for i in "${!lastpages[@]}"; do
            page=${lastpages[$i]} word=${words[$i]}
            "$pagecells" "$page" "$cols" "$rows" "$method" >"$work/cells.bin"
            read -r msper _ _ _ bytes _ < <("$pagecells" "$page" "$cols" "$rows" "$method" 20 2>&1 >/dev/null)
            total_ms=$(awk "BEGIN{print $total_ms + $msper}")
            total_bytes=$((total_bytes + bytes))
            shot="$out/$size-$method-$((i + 1)).png"
            got="(no xterm window)"
            shoot "$work/cells.bin" "$cols" "$rows" "$shot" && got=$(readword "$shot")
            want=$(echo "$word" | tr -d ' ' | tr 'A-Z' 'a-z')
            if [ "$got" = "$want" ]; then right=$((right + 1)); else misread+=" $word:${got:-(nothing)}"; fi
        done
        printf '%-9s %-16s %3d/12 %10.3f %9d  %s\n' "$size" "$method" "$right" "$(awk "BEGIN{print $total_ms / 12}")" \
            $((total_bytes / 12)) "$misread"
    done
done
for i in "${!lastpages[@]}"; do cp "${lastpages[$i]}" "$out/page-$((i + 1)).png"; done
