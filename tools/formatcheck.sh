#!/usr/bin/env bash
# Every C++ file of the tree against .clang-format: each file that departs from it is named, with
# the first lines clang-format would change, and the check fails. `clang-format -i FILE` mends one.
# Skips (77) where clang-format is not installed.
set -u
source=${WORDSHOW_SOURCE:-$(cd "$(dirname "$0")/.." && pwd)}
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || { echo "SKIP: $format is not installed"; exit 77; }
cd "$source" || exit 1
mapfile -t files < <(find . -path './build*' -prune -o -path './.git' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print | sort)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files under $source"; exit 1; }
# One run over all files; its warnings name each departing file as "FILE:LINE:COL: ...".
mapfile -t bad < <("$format" --dry-run "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: .*\[-Wclang-format-violations\]$/\1/p' | sort -u)
for f in "${bad[@]}"; do
    echo "FAIL: $f departs from .clang-format:"
    diff <("$format" "$f") "$f" | head -n 8
done
[ ${#bad[@]} -eq 0 ] || { echo "${#bad[@]} of ${#files[@]} files depart from .clang-format"; exit 1; }
echo "ok: ${#files[@]} files keep .clang-format"
