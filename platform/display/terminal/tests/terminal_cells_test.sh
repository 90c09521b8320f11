#!/usr/bin/env bash
# The demo words at their last size, as the terminal display draws them in quadrant cells,
# photographed in a real xterm and read by tesseract (tools/cellshots.sh). A display that
# lets the trail's larger area win over the word's thin strokes reads one word in twelve.
# Needs WORDSHOW_BUILD and WORDSHOW_SOURCE. Skips (77) without xterm, Xvfb, imagemagick,
# xdotool or tesseract.
set -uo pipefail
build=${WORDSHOW_BUILD:?} source=${WORDSHOW_SOURCE:?}
for tool in xterm Xvfb import convert xdotool tesseract; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "$(fc-list 'DejaVu Sans Mono')" ] || { echo "SKIP: the DejaVu Sans Mono font is not installed"; exit 77; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
report=$(CELLSHOTS_METHODS=quadrants bash "$source/tools/cellshots.sh" "$build" "$out") || { echo "FAIL: cellshots: $report"; exit 1; }
echo "$report"

# Words to read at least, of twelve: by eye most can be made out at 100 x 30; at 160 x 50 all.
failures=0
for want in 100x30:7 160x50:9; do
    size=${want%:*} least=${want#*:}
    read=$(awk -v s="$size" '$1 == s && $2 == "quadrants" {split($3, r, "/"); print r[1]}' <<<"$report")
    if [ -z "$read" ] || [ "$read" -lt "$least" ]; then
        echo "FAIL: at $size the reader got ${read:-no} words, fewer than $least"
        failures=$((failures + 1))
    fi
done
[ $failures = 0 ] && echo "the words read as cells"
[ $failures = 0 ]
