#!/usr/bin/env bash
# The web page's costs, in one run:
#  1. the page's files (everything a server sends, build-web/ without the objects): goal 2 MB;
#  2. the first picture after the page's load in headless chromium (software drawing), and
#     the browser's task time while the show runs, while the command keys screen waits for a
#     key (goals 1.5 s and 3 % of a core) and while the page is hidden (bench/web_bench.py), at
#     a desktop's size and again at a phone's;
#  3. a shown page of the show (bench/webpage_probe.cpp) natively and as WebAssembly under
#     node, the same V8 engine as chromium's: goal within 2x of the native microseconds.
#   bench/web.sh <build>     (skipped without emscripten or chromium)
set -uo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
runs=${WEB_BENCH_RUNS:-7}
seconds=${WEB_BENCH_SECONDS:-10}
if ! command -v em++ >/dev/null || ! command -v chromium >/dev/null; then
  echo "web bench skipped: needs emscripten and chromium (make deps)"
  exit 0
fi
probe="$build/bench/probes/webpage_probe"
if [ ! -x "$probe" ] || [ ! -f "$build/share/WORD.DAT" ]; then
  echo "web bench skipped: build $probe first (make bench)"
  exit 0
fi
out="$(cd "$build" && pwd)/web"
bash "$root/tools/webpage.sh" "$build" "$out" -DWORDSHOW_BENCH=ON >/dev/null || exit 1

bytes=$(find "$out" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
echo "page files: $bytes bytes in $(find "$out" -type f | wc -l) files (goal 2097152)"

python3 "$here/web_bench.py" "$out" "$runs" "$seconds" || exit 1
python3 "$here/web_bench.py" "$out" "$runs" "$seconds" phone || exit 1

native=() wasm=()
for i in 1 2 3 4 5; do
  native+=("$("$probe" | cut -d' ' -f1)")
  wasm+=("$(node "$out.obj/bench/probes/webpage_probe.js" | cut -d' ' -f1)")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
n=$(median "${native[@]}") w=$(median "${wasm[@]}")
echo "a shown page: native $n us, WebAssembly $w us, $(awk -v n="$n" -v w="$w" 'BEGIN {printf "%.2f", w / n}')x (median of 5 runs each; goal 2x)"
