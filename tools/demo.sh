#!/usr/bin/env bash
# Runs the word show on the demo word list in this terminal: a fresh demo/ directory under the
# repository holds a copy of the built WORD.DAT, and wordshow runs there.
# Usage: tools/demo.sh <builddir>
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$build/share/WORD.DAT" ] || [ ! -x "$build/bin/wordshow" ]; then
  echo "demo: $build/share/WORD.DAT or $build/bin/wordshow is missing; build first" >&2
  exit 1
fi
rm -rf "$repo/demo"
mkdir -p "$repo/demo"
cp "$build/share/WORD.DAT" "$repo/demo/WORD.DAT"
cd "$repo/demo"
exec "$build/bin/wordshow"
