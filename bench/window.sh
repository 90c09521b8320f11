#!/usr/bin/env bash
# The window display's costs, and what the window costs a run that never opens one.
#  1. First byte on a terminal: wordshow with no desktop named, and cmatrix, started in turn on
#     a pty of 100 x 30, each timed from fork to the first byte it writes (median of the runs),
#     with the shared libraries each has mapped by then (bench/firstbyte.cpp).
#  2. The window on a private X server (Xvfb), measured from outside: start to the first page
#     and to the first word's pixels on the screen, processor time while the show runs, and
#     while the command keys screen waits for a key at 2x, at 1x and full screen; once the way
#     the program chooses for itself, once through SDL's software renderer and once through its
#     OpenGL renderer (without a graphics card, Mesa's software rasteriser).
#   bench/window.sh <build>
set -uo pipefail
build=${1:-build}
probe="$build/tests/window_benchprobe"
program="$build/bin/wordshow"
if [ ! -x "$program" ] || [ ! -f "$build/share/WORD.DAT" ]; then
  echo "window bench skipped: build $program first"
  exit 0
fi
runs=${WINDOW_BENCH_RUNS:-15}
seconds=${WINDOW_BENCH_SECONDS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/share/WORD.DAT" "$work/"

echo "-- first byte on a terminal (median of $runs runs each, alternating)"
timer="$(cd "$build" && pwd)/bench/probes/firstbyte"
commands=("$(cd "$build/bin" && pwd)/wordshow")
if command -v cmatrix >/dev/null; then
  commands+=("$(command -v cmatrix)")
else
  echo "cmatrix is not installed (apt-get install cmatrix): wordshow alone"
fi
if [ -x "$timer" ]; then
  (cd "$work" && "$timer" "$runs" "${commands[@]}") || exit 1
else
  echo "first byte skipped: build $timer first (make bench)"
fi

if [ ! -x "$probe" ]; then
  echo "window bench skipped: build $probe first"
  exit 0
fi
echo "-- the window: the program's own choice of drawing"
"$probe" "$program" "$seconds" || exit 1
echo "-- the window: SDL's software renderer (SDL_RENDER_DRIVER=software)"
SDL_RENDER_DRIVER=software "$probe" "$program" "$seconds" || exit 1
echo "-- the window: SDL's OpenGL renderer (SDL_RENDER_DRIVER=opengl)"
SDL_RENDER_DRIVER=opengl "$probe" "$program" "$seconds" || exit 1
