#!/usr/bin/env bash
# The pixel display's cost against chafa playing the same pages: an xterm of 80 x 25 cells
# with sixel (-ti vt340) on a private X server (and kitty, for the image protocol, when there), the word show for PIXELS_BENCH_SECONDS (10)
# behind a pty byte counter, then chafa playing the show's own recording (an animated GIF of
# the pages the show drew, made by WORDSHOW_RECORD on the headless machine) as sixels for as
# long in the same terminal. Prints CPU time, bytes written to the terminal per second and
# the time from start to the first image, and the CPU time the terminal itself spent drawing
# them.
# Usage: bench/pixels.sh <builddir>
set -uo pipefail
. "$(dirname "$0")/../tests/support/shellkit.sh"
build=$(cd "${1:-build}" && pwd)
seconds=${PIXELS_BENCH_SECONDS:-10}
for tool in xterm Xvfb chafa python3; do
    command -v $tool >/dev/null || { echo "pixels bench: $tool is not installed, skipped"; exit 0; }
done
[ -x "$build/bin/wordshow" ] && [ -f "$build/share/WORD.DAT" ] || { echo "pixels bench: build first ($build)"; exit 1; }

work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/share/WORD.DAT" "$work/"

privatexvfb "$work" 800x600x24 || { echo "pixels bench: Xvfb did not start"; exit 1; }

# The pages of a few words, as the show draws them.
(cd "$work" && WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait Wait Wait Esc" WORDSHOW_RECORD=show.gif \
    "$build/bin/wordshow" >/dev/null 2>&1)
[ -s "$work/show.gif" ] || { echo "pixels bench: the recording failed"; exit 1; }

# The counter: runs the program on a pty of the terminal's size (pixels included), passes the
# terminal's answers and keys to it, copies its output to the terminal, counts the bytes,
# notes when the first image arrived, ends it with SIGTERM after the run and reads its CPU
# time from the kernel.
cp "$(dirname "$0")/ptycounter.py" "$work/counter.py"

terminal=xterm
hz=$(getconf CLK_TCK)
run() {  # run <name> <first-image bytes in hex> <environment and command...>
    local name=$1 marker=$2
    shift 2
    rm -f "$work/$name.report"
    if [ $terminal = kitty ]; then
        LIBGL_ALWAYS_SOFTWARE=1 kitty -o initial_window_width=760 -o initial_window_height=540 \
            -o remember_window_size=no \
            python3 "$work/counter.py" "$seconds" "$marker" "$work/$name.report" env "$@" >/dev/null 2>&1 &
    else
        xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -fn fixed -geometry 80x25+0+0 \
            -e python3 "$work/counter.py" "$seconds" "$marker" "$work/$name.report" env "$@" 2>/dev/null &
    fi
    # The terminal's time, read until it ends: the last reading falls after the run, when it
    # has nothing more to draw.
    local pid=$! t used=0
    while t=$(cputicks $pid) && [ -n "$t" ]; do used=$t; sleep 0.1; done
    wait $pid 2>/dev/null
    if [ -s "$work/$name.report" ]; then
        read -r cpu rate first _ <"$work/$name.report"
        printf '%-26s cpu %6.2f s in %ss (%3.0f %% of a core)   %9s bytes/s   first image %s ms   %s cpu %6.2f s\n' \
            "$name" "$cpu" "$seconds" "$(echo "$cpu * 100 / $seconds" | bc -l)" "$rate" "$first" \
            "$terminal" "$(echo "$used / $hz" | bc -l)"
    else
        echo "$name: no report"
    fi
}

pages=$(python3 -c "import sys; d=open(sys.argv[1],'rb').read(); print(d.count(b'\x21\xf9\x04'))" "$work/show.gif")
echo "xterm -ti vt340, 80 x 25 cells of 6 x 13 pixels; the recording holds $pages pages"
cd "$work"
# Sixel: 1b 50 ("ESC P") starts an image.
run "wordshow (sixel)" 1b50 WORDSHOW_DISPLAY=terminal "$build/bin/wordshow"
run "chafa (sixels, the GIF)" 1b50 chafa -f sixels --animate=on -d "$seconds" show.gif

# The image protocol, where kitty runs (Mesa drawing on the processor): 84 x 27 cells of 9 x 20,
# the picture 640 x 480. 1b 5f 47 ("ESC _ G") starts an image command.
if command -v kitty >/dev/null; then
    terminal=kitty
    echo "kitty, 84 x 27 cells of 9 x 20 pixels"
    run "wordshow (image protocol)" 1b5f4761 WORDSHOW_DISPLAY=terminal "$build/bin/wordshow"
    run "chafa (kitty, the GIF)" 1b5f4761 chafa -f kitty --animate=on -d "$seconds" show.gif
fi
