#!/usr/bin/env bash
# The window display's costs, and what the window costs a run that never opens one.
#  1. First byte on a terminal: wordshow with no desktop named, and cmatrix, started in turn on
#     a pty of 100 x 30, each timed from fork to the first byte it writes (median of the runs),
#     with the shared libraries each has mapped by then.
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
cat >"$work/firstbyte.py" <<'PY'
import fcntl, os, select, signal, statistics, struct, sys, termios, time
runs = int(sys.argv[1])
commands = [c.split("\x1f") for c in sys.argv[2:]]
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
env["TERM"] = "xterm-256color"

def once(argv):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.execvpe(argv[0], argv, env)
    os.close(slave)
    first = None
    if select.select([master], [], [], 5)[0]:
        os.read(master, 65536)
        first = (time.monotonic() - start) * 1000
    maps = open("/proc/%d/maps" % pid).read()
    libs = {line.split()[-1] for line in maps.splitlines() if ".so" in line.split()[-1]}
    os.kill(pid, signal.SIGTERM)
    end = time.monotonic() + 2
    while time.monotonic() < end:
        try:
            while select.select([master], [], [], 0)[0] and os.read(master, 65536):
                pass
        except OSError:
            pass
        if os.waitpid(pid, os.WNOHANG)[0]:
            break
        time.sleep(0.01)
    else:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    os.close(master)
    return first, libs

times = [[] for _ in commands]
libs = [set() for _ in commands]
for _ in range(runs):
    for i, argv in enumerate(commands):
        t, l = once(argv)
        if t is not None:
            times[i].append(t)
        libs[i] = l
for argv, t, l in zip(commands, times, libs):
    sdl = sum(1 for name in l if "SDL" in name)
    print("%-24s first byte %6.1f ms (min %.1f, max %.1f)   %d shared libraries mapped, %d of SDL"
          % (os.path.basename(argv[0]), statistics.median(t), min(t), max(t), len(l), sdl))
PY
commands=("$(cd "$build/bin" && pwd)/wordshow")
if command -v cmatrix >/dev/null; then
  commands+=("$(command -v cmatrix)")
else
  echo "cmatrix is not installed (apt-get install cmatrix): wordshow alone"
fi
(cd "$work" && python3 firstbyte.py "$runs" "${commands[@]}") || exit 1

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
