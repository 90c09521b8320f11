#!/usr/bin/env bash
# The web page: the show's targets compiled to WebAssembly by Debian's emscripten (emcmake), in
# a build tree of their own beside the page's folder (PAGE.obj); the page's files, and nothing
# else, in PAGE. The tools that make the PC font, the drivers and the demo list are the native
# build's (NATIVE/tools), run as they are: build them there first (make web does).
# Usage: tools/webpage.sh NATIVE PAGE [CMAKE OPTIONS...]     (JOBS: how many compile at once)
set -euo pipefail
native=$(cd "$1" && pwd)
mkdir -p "$2"
page=$(cd "$2" && pwd)
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
# Debian's emscripten finds its node modules here, and needs nothing from the network.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$root" -B "$page.obj" -DCMAKE_BUILD_TYPE=Release \
  -DWORDSHOW_HOSTTOOLS="$native" -DWORDSHOW_PAGE="$page" "$@" >/dev/null
cmake --build "$page.obj" -j "${JOBS:-$(nproc)}"
