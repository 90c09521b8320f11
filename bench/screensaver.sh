#!/usr/bin/env bash
# The show as a screen saver's hack at 1920x1080: the processor time wordshow --root takes in
# 10 s of drawing into the root window of a private X server, and the X server's own, against
# one of Debian's own hacks (deco, from xscreensaver-data) run the same way, in one run.
#   bash bench/screensaver.sh [build]
set -uo pipefail
build=${1:-build}
. "$(dirname "$0")/../tests/support/shellkit.sh"
hacks=/usr/libexec/xscreensaver
[ -x "$build/bin/wordshow" ] && [ -f "$build/share/WORD.DAT" ] || { echo "screensaver bench: build first ($build)"; exit 1; }
[ -x "$hacks/deco" ] || { echo "screensaver bench: deco is missing (xscreensaver-data)"; exit 1; }
work=$(mktemp -d)
trap '[ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
privatexvfb "$work" 1920x1080x24 || { echo "screensaver bench: Xvfb did not start"; exit 1; }
cp "$build/share/WORD.DAT" "$work/"
ticks=$(getconf CLK_TCK)

# run <name> <command...>: 10 s of the hack; its time and the server's, in ms.
run() {
    local name=$1 pid server0 server1 own
    shift
    server0=$(cputicks "$xvfb")
    (cd "$work" && exec "$@") >/dev/null 2>&1 &
    pid=$!
    sleep 10
    own=$(cputicks "$pid")
    server1=$(cputicks "$xvfb")
    kill -TERM "$pid"; wait "$pid" 2>/dev/null
    printf '%-16s %6d ms of its own, %6d ms of the X server, per 10 s at 1920x1080\n' "$name" \
        $((own * 1000 / ticks)) $(((server1 - server0) * 1000 / ticks))
}
run "wordshow --root" "$(cd "$build" && pwd)/bin/wordshow" --root
run "deco --root" "$hacks/deco" --root
