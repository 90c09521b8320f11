#!/usr/bin/env bash
# The window display's costs, measured on the built wordshow from outside on a private X server
# (Xvfb): start to the first page on the screen, processor time while the show runs for ten
# seconds and while the command keys screen waits for a key, for the program and the X server.
# Run once the way the program chooses for itself, and once through SDL's OpenGL renderer, which
# without a graphics card is Mesa's software rasteriser.
#   bench/window.sh <build>
set -uo pipefail
build=${1:-build}
probe="$build/tests/window_benchprobe"
program="$build/bin/wordshow"
if [ ! -x "$probe" ] || [ ! -x "$program" ]; then
  echo "window bench skipped: build $probe and $program first"
  exit 0
fi
seconds=${WINDOW_BENCH_SECONDS:-10}
echo "-- the program's own choice of drawing"
"$probe" "$program" "$seconds" || exit 1
echo "-- SDL's OpenGL renderer (SDL_RENDER_DRIVER=opengl)"
SDL_RENDER_DRIVER=opengl "$probe" "$program" "$seconds" || exit 1
