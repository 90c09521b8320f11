#!/usr/bin/env bash
# What each display spends on the show against a familiar peer, in one run on the same cores
# (taskset, REACH_CORES, 2,3 unless given), REACH_SECONDS (10) each:
#   cells    the show and cmatrix in tmux panes of 100 x 30 and 200 x 60: their CPU time;
#   sixel    the show in xterm -ti vt340 (80 x 25 cells of 6 x 13): its bytes per page against
#            the least a page needs, each page's changed box of picture pixels as one image
#            (probes/sixelbox_probe over the pages the run recorded);
#   kitty    the show and cmatrix in kitty (image protocol, Mesa on the processor): kitty's own
#            CPU time and the program's; and kitty's own under the least any display of the
#            show can ask of it, one text cell changed a page at the show's page rate;
#   --root   the show and XScreenSaver's swirl (an animated stock hack) drawing into the root
#            window of an X server of 1920x1080: their CPU time.
# Each line gives the ratio and the reach asked of it. REACH_ONLY (cells, sixel, kitty or root)
# runs that part alone.
# Usage: bench/reach.sh [build]   (configured with -DWORDSHOW_BENCH=ON for the probe)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${REACH_PINNED:-}" ]; then
    REACH_PINNED=1 exec taskset -c "${REACH_CORES:-2,3}" bash "$0" "$@"
fi
. "$here/../tests/support/shellkit.sh"
build=$(cd "${1:-build}" && pwd)
seconds=${REACH_SECONDS:-10}
[ -x "$build/bin/wordshow" ] && [ -f "$build/share/WORD.DAT" ] || { echo "reach: build first ($build)"; exit 1; }
for tool in tmux cmatrix xterm kitty Xvfb python3 bc; do
    command -v $tool >/dev/null || { echo "reach: $tool is not installed, skipped"; exit 0; }
done
hacks=/usr/libexec/xscreensaver
[ -x "$hacks/swirl" ] || { echo "reach: swirl is missing (xscreensaver-data-extra)"; exit 0; }
probe=$build/bench/probes/sixelbox_probe
[ -x "$probe" ] || { echo "reach: $probe is missing (configure with -DWORDSHOW_BENCH=ON)"; exit 1; }

work=$(mktemp -d)
xvfb=""
sock="wordshow-reach-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/share/WORD.DAT" "$here/ptycounter.py" "$here/onecell.py" "$work/"
hz=$(getconf CLK_TCK)
ratio() { printf "%.2f" "$(echo "$1 / $2" | bc -l)"; }
echo "cores $(taskset -pc $$ | sed 's/.*: //'), $seconds s each"

# cells <cols> <rows>: the show, then cmatrix, in a tmux pane of that size.
cells() {
    local cols=$1 rows=$2 name cpu ours peer
    tm new-session -d -x "$cols" -y "$rows" -s "c$cols" "cd '$work' && PS1='$ ' exec bash --norc --noprofile"
    for name in wordshow cmatrix; do
        local command="$build/bin/wordshow"
        [ $name = cmatrix ] && command=cmatrix
        rm -f "$work/cells.report"
        tm send-keys -t "c$cols" "python3 ptycounter.py $seconds '' cells.report env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color $command" Enter
        local end=$((SECONDS + seconds + 20))
        while [ ! -s "$work/cells.report" ] && [ $SECONDS -lt $end ]; do sleep 0.2; done
        read -r cpu _ <"$work/cells.report" 2>/dev/null || cpu=0
        if [ $name = wordshow ]; then ours=$cpu; else peer=$cpu; fi
    done
    tm kill-session -t "c$cols"
    printf 'cells %3dx%-3d   wordshow %6.3f s   cmatrix %6.3f s   %5sx   (reach %s)\n' "$cols" "$rows" \
        "$ours" "$peer" "$(ratio "$ours" "$peer")" "$3"
}
part() { [ -z "${REACH_ONLY:-}" ] || [ "$REACH_ONLY" = "$1" ]; }
if part cells; then
    cells 100 30 0.5
    cells 200 60 0.4
fi

privatexvfb "$work" 1920x1080x24 || { echo "reach: Xvfb did not start"; exit 1; }

# interminal <xterm|kitty> <report> <environment and command...>: runs the command in that
# terminal behind the counter; the terminal's own CPU time in seconds in used.
interminal() {
    local terminal=$1 report=$2 pid t
    shift 2
    rm -f "$work/$report"
    if [ "$terminal" = kitty ]; then
        LIBGL_ALWAYS_SOFTWARE=1 kitty -o initial_window_width=760 -o initial_window_height=540 \
            -o remember_window_size=no \
            python3 "$work/ptycounter.py" "$seconds" "" "$work/$report" env "$@" >/dev/null 2>&1 &
    else
        xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -fn fixed -geometry 80x25+0+0 \
            -e python3 "$work/ptycounter.py" "$seconds" "" "$work/$report" env "$@" 2>/dev/null &
    fi
    pid=$! used=0
    # Now and then kitty's child hangs before it runs the program; such a run is stopped.
    local end=$((SECONDS + seconds + 30))
    while t=$(cputicks $pid) && [ -n "$t" ]; do
        used=$t
        if [ $SECONDS -gt $end ]; then
            echo "reach: $terminal did not end; stopped, and the next figure is not to be trusted"
            pkill -P $pid 2>/dev/null
            kill $pid 2>/dev/null
            break
        fi
        sleep 0.1
    done
    wait $pid 2>/dev/null
    used=$(echo "scale=3; $used / $hz" | bc -l)
}

# Sixel: the bytes of the run's frames over its recorded pages' least.
cd "$work"
if part sixel; then
    interminal xterm sixel.report WORDSHOW_DISPLAY=terminal WORDSHOW_RECORD="$work/pages" "$build/bin/wordshow"
    read -r _ _ _ frames framebytes <sixel.report
    read -r pages least perpage < <("$probe" "$work/pages" 80 25 6 13 2>/dev/null)
    printf 'sixel 80x25     wordshow %6d bytes a page (%d frames)   changed box %6d (%d pages)   %5sx   (reach 1.1)\n' \
        $((framebytes / (frames > 0 ? frames : 1))) "$frames" "$perpage" "$pages" "$(ratio "$framebytes" "$least")"
fi

# kitty: its own time under the show and under cmatrix, and theirs.
if part kitty; then
    interminal kitty kitty.report WORDSHOW_DISPLAY=terminal "$build/bin/wordshow"
    read -r ours _ _ frames _ <kitty.report
    kittyours=$used
    interminal kitty kitty.report cmatrix
    read -r peer _ <kitty.report
    kittypeer=$used
    kittyfloor=0
    if [ "${frames:-0}" -gt 0 ] 2>/dev/null; then
        interminal kitty kitty.report python3 "$work/onecell.py" "$(echo "$frames / $seconds" | bc -l)"
        kittyfloor=$used
    fi
    printf 'kitty itself    under wordshow %6.3f s   under cmatrix %6.3f s   %5sx   (reach 1.3)\n' \
        "$kittyours" "$kittypeer" "$(ratio "$kittyours" "$kittypeer")"
    printf 'kitty itself    under one cell a page, the show'"'"'s %d pages  %6.3f s   %5sx cmatrix   (the least)\n' \
        "${frames:-0}" "$kittyfloor" "$(ratio "$kittyfloor" "$kittypeer")"
    printf 'kitty, ours     wordshow %6.3f s   cmatrix %6.3f s   %5sx   (reach 2)\n' \
        "$ours" "$peer" "$(ratio "$ours" "$peer")"
fi

# --root: 10 s of each hack drawing into the root window.
root() {
    local pid
    (exec "$@") >/dev/null 2>&1 &
    pid=$!
    sleep "$seconds"
    used=$(cputicks "$pid")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null
    used=$(echo "scale=3; ${used:-0} / $hz" | bc -l)
}
part root || exit 0
root "$build/bin/wordshow" --root
ours=$used
root "$hacks/swirl" --root
peer=$used
printf -- '--root 1920x1080 wordshow %6.3f s   swirl %6.3f s   %5sx   (reach 0.6)\n' \
    "$ours" "$peer" "$(ratio "$ours" "$peer")"
