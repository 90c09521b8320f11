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
cat >"$work/counter.py" <<'PY'
import fcntl, os, select, signal, struct, sys, termios, time, tty
seconds, marker, report = float(sys.argv[1]), bytes.fromhex(sys.argv[2]), sys.argv[3]
argv = sys.argv[4:]
size = fcntl.ioctl(sys.stdout.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
# The terminal's answers to the program's start-up queries go back to it, raw.
modes = termios.tcgetattr(0)
tty.setraw(0)
master, slave = os.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, size)
start = time.monotonic()
pid = os.fork()
if pid == 0:
    os.setsid()
    fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
    for fd in (0, 1, 2):
        os.dup2(slave, fd)
    os.execvp(argv[0], argv)
os.close(slave)
total, first, tail = 0, None, b""
while time.monotonic() - start < seconds:
    ready, _, _ = select.select([master, 0], [], [], 0.05)
    if 0 in ready:
        os.write(master, os.read(0, 4096))
    if master not in ready:
        continue
    try:
        data = os.read(master, 65536)
    except OSError:
        break
    if not data:
        break
    total += len(data)
    if first is None and (marker in tail + data or not marker):
        first = time.monotonic() - start
    tail = data[-8:]
    os.write(1, data)
elapsed = time.monotonic() - start
os.kill(pid, signal.SIGTERM)
deadline = time.monotonic() + 2
while True:
    try:
        while select.select([master], [], [], 0)[0] and os.read(master, 65536):
            pass
    except OSError:
        pass
    done, status, usage = os.wait4(pid, os.WNOHANG)
    if done:
        break
    if time.monotonic() > deadline:
        os.kill(pid, signal.SIGKILL)
        done, status, usage = os.wait4(pid, 0)
        break
    time.sleep(0.02)
termios.tcsetattr(0, termios.TCSADRAIN, modes)
cpu = usage.ru_utime + usage.ru_stime
with open(report, "w") as f:
    f.write("%.3f %.0f %s\n" % (cpu, total / elapsed, "%.1f" % (first * 1000) if first is not None else "-"))
PY

tm new-session -d -x 100 -y 30 -s t "cd '$work' && PS1='$ ' exec bash --norc --noprofile"

run() {  # run <name> <first-page bytes in hex> <environment and command...>
    local name=$1 marker=$2
    shift 2
    rm -f "$work/$name.report"
    tm send-keys -t t "python3 counter.py $seconds '$marker' '$name.report' env -u DISPLAY -u WAYLAND_DISPLAY $*" Enter
    local end=$((SECONDS + seconds + 20))
    while [ ! -s "$work/$name.report" ] && [ $SECONDS -lt $end ]; do sleep 0.2; done
    if [ -s "$work/$name.report" ]; then
        read -r cpu rate first <"$work/$name.report"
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
