#!/usr/bin/env python3
# The least a terminal can be asked to draw at a page rate: one text cell changed a page, each
# page in a synchronized-output bracket, the cursor hidden, until it is stopped.
# Usage: onecell.py PAGES_PER_SECOND
import os, sys, time
rate = float(sys.argv[1])
os.write(1, b"\x1b[?25l\x1b[2J")
start, page = time.monotonic(), 0
while True:
    page += 1
    os.write(1, b"\x1b[?2026h\x1b[1;1H" + bytes([65 + page % 26]) + b"\x1b[?2026l")
    time.sleep(max(0.0, start + page / rate - time.monotonic()))
