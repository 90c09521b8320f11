#!/usr/bin/env bash
# What a show costs while it has nothing to show: the processor time the program takes over
# STILL_BENCH_SECONDS (default 10) in the terminal (a tmux pane of 100 x 30) and in the window
# (a private X server), for the demo list, a list of only the end byte and a list whose every
# word is black on black. The first two rounds of a list are drawn before it is known to be
# still, so the count starts once the program has been running for two seconds.
#   bench/still.sh <build>
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/support/shellkit.sh"
seconds=${STILL_BENCH_SECONDS:-10}
program="$build/bin/wordshow"
[ -x "$program" ] && [ -f "$build/share/WORD.DAT" ] || { echo "still bench: build first ($build)"; exit 0; }
command -v tmux >/dev/null || { echo "still bench: tmux is not installed, skipped"; exit 0; }
work=$(mktemp -d)
sock="wordshow-still-bench-$$"
xvfb=
trap 'tmux -L "$sock" kill-server 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

list() {
    case $1 in
    demo) cp "$build/share/WORD.DAT" "$work/WORD.DAT" ;;
    endbyte) printf '\x1a' >"$work/WORD.DAT" ;;
    black) { wordrecord HELLO 0 0; wordrecord WORLD 0 0; printf '\x1a'; } >"$work/WORD.DAT" ;;
    esac
}
hz=$(getconf CLK_TCK)

# measure <display> <list>: one line, the share of a core the program took.
measure() {
    local display=$1 name=$2 pid=
    list "$name"
    rm -f "$work/pid"
    local env="env -u WAYLAND_DISPLAY -u DISPLAY TERM=xterm-256color WORDSHOW_DISPLAY=$display"
    [ "$display" = window ] && env="$env DISPLAY=$DISPLAY"
    tmux -L "$sock" -f /dev/null new-session -d -x 100 -y 30 \
        "cd '$work' && bash -c 'echo \$\$ >pid; exec $env $program'"
    for _ in $(seq 100); do [ -s "$work/pid" ] && break; sleep 0.1; done
    pid=$(cat "$work/pid")
    sleep 2
    kill -0 "$pid" 2>/dev/null || { echo "$display $name: the program did not run"; return; }
    local a b
    a=$(cputicks "$pid")
    sleep "$seconds"
    b=$(cputicks "$pid")
    tmux -L "$sock" kill-server 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    awk -v d="$display" -v n="$name" -v t=$((b - a)) -v hz="$hz" -v s="$seconds" \
        'BEGIN {printf "%-8s %-8s %5.1f %% of a core (%d ticks in %d s)\n", d, n, 100 * t / hz / s, t, s}'
}

echo "cpus allowed: $(taskset -pc $$ | sed 's/.*: //')"
for name in demo endbyte black; do measure terminal "$name"; done
if command -v Xvfb >/dev/null && privatexvfb "$work" 1024x768x24; then
    for name in demo endbyte black; do measure window "$name"; done
else
    echo "window: no private X server, skipped"
fi
