#!/usr/bin/env python3
# Runs a program on a pseudo-terminal of this terminal's size for a number of seconds, passes
# what it writes on to this terminal (and this terminal's answers back to it, raw), and writes
# to the report file: its CPU seconds, bytes per second, the milliseconds to the first
# appearance of the marker (hex; empty: the first byte), or "-", and the frames it wrote (each
# opened by the synchronized-output bracket) and their bytes in all.
# Usage: ptycounter.py SECONDS MARKERHEX REPORT PROGRAM [ARGS...]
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
sync, frames = b"\x1b[?2026h", 0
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
    frames += (tail[-(len(sync) - 1):] + data).count(sync)
    tail = data[-16:]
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
    f.write("%.3f %.0f %s %d %d\n" % (cpu, total / elapsed,
                                      "%.1f" % (first * 1000) if first is not None else "-",
                                      frames, total))
