#!/usr/bin/env bash
# The README's pictures, made by the program's own recording on the headless machine:
#   docs/show.gif         the show over the demo word list, a few words
#   docs/commandkeys.png  the command keys screen, waiting for a key
#   docs/editor.png       the word entry screen, half-way through a list
# Usage: tools/pictures.sh [build directory, default build]
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
wordshow=$build/bin/wordshow
demo=$build/share/WORD.DAT
[ -x "$wordshow" ] && [ -f "$demo" ] || { echo "pictures: build first (make), then run me" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$repo/docs"

# show <keys> <record to>: the program in a directory of its own with the demo list.
# A list of keys that runs out ends the program with status 3 right where it waits, which is
# the moment the picture is wanted.
show() {
    local keys=$1 record=$2 dir
    dir=$(mktemp -d "$work/run.XXXX")
    cp "$demo" "$dir/WORD.DAT"
    local status=0
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="$keys" \
        WORDSHOW_RECORD="$record" "$wordshow" 2>/dev/null) || status=$?
    echo $status
}

# The last screen a recording into a directory kept.
lastpicture() { ls "$1"/*.png | sort | tail -1; }

status=$(show "Wait Wait Wait Esc" "$work/show.gif")
[ "$status" = 0 ] || { echo "pictures: the show ended with $status" >&2; exit 1; }
cp "$work/show.gif" "$repo/docs/show.gif"

status=$(show "x" "$work/keys")
[ "$status" = 3 ] || { echo "pictures: the command keys run ended with $status" >&2; exit 1; }
cp "$(lastpicture "$work/keys")" "$repo/docs/commandkeys.png"

status=$(show "x F10 H e l l o Enter 4 Enter 1 4 S k y Enter 1 Enter 1" "$work/editor")
[ "$status" = 3 ] || { echo "pictures: the editor run ended with $status" >&2; exit 1; }
cp "$(lastpicture "$work/editor")" "$repo/docs/editor.png"

ls -l "$repo/docs/show.gif" "$repo/docs/commandkeys.png" "$repo/docs/editor.png"
