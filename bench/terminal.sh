#!/usr/bin/env bash
# The terminal display's cost against a familiar full-screen terminal program: the word show
# and cmatrix each run for ten seconds in the same tmux pane of 100 x 30 cells, behind a pty
# byte counter. Prints CPU time, bytes written to the terminal per second and the time from
# start to the first page on screen (for wordshow its first frame, which opens with the
# synchronized-output bracket; for cmatrix its first output), for each kind of cell.
# Usage: bench/terminal.sh <builddir>
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${TERMINAL_BENCH_SECONDS:-10}
command -v tmux >/dev/null || { echo "terminal bench: tmux is not installed, skipped"; exit 0; }
[ -x "$build/bin/wordshow" ] && [ -f "$build/share/WORD.DAT" ] || { echo "terminal bench: build first ($build)"; exit 1; }

work=$(mktemp -d)
sock="wordshow-terminal-bench-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/share/WORD.DAT" "$work/"

# The counter: runs the program on a pty of the pane's size, copies its output to the pane,
# passes the pane's answers to it, counts the bytes, notes when the first page arrived, ends it with SIGTERM after the run
# and reads its CPU time from the kernel.
cp "$(dirname "$0")/ptycounter.py" "$work/counter.py"

tm new-session -d -x 100 -y 30 -s t "cd '$work' && PS1='$ ' exec bash --norc --noprofile"

run() {  # run <name> <first-page bytes in hex> <environment and command...>
    local name=$1 marker=$2
    shift 2
    rm -f "$work/$name.report"
    tm send-keys -t t "python3 counter.py $seconds '$marker' '$name.report' env -u DISPLAY -u WAYLAND_DISPLAY $*" Enter
    local end=$((SECONDS + seconds + 20))
    while [ ! -s "$work/$name.report" ] && [ $SECONDS -lt $end ]; do sleep 0.2; done
    if [ -s "$work/$name.report" ]; then
        read -r cpu rate first _ <"$work/$name.report"
        printf '%-28s cpu %6.2f s in %ss   %9s bytes/s   first page %s ms\n' "$name" "$cpu" "$seconds" "$rate" "$first"
    else
        echo "$name: no report"
    fi
}

# The same terminal type for every run. The first frame starts with ESC [ ? 2 0 2 6 h.
frame=1b5b3f3230323668
run "wordshow quadrants, 256" $frame TERM=xterm-256color "$build/bin/wordshow"
run "wordshow quadrants, direct" $frame TERM=xterm-256color COLORTERM=truecolor "$build/bin/wordshow"
run "wordshow sextants, direct" $frame TERM=xterm-256color COLORTERM=truecolor WORDSHOW_CELLS=sextants "$build/bin/wordshow"
run "wordshow half blocks, direct" $frame TERM=xterm-256color COLORTERM=truecolor WORDSHOW_CELLS=half "$build/bin/wordshow"
if command -v cmatrix >/dev/null; then
    run "cmatrix" "" TERM=xterm-256color cmatrix
else
    echo "cmatrix is not installed (apt-get install cmatrix)"
fi
