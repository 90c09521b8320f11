#!/usr/bin/env bash
# A long paste into the show: 30 MB of one letter pasted into a tmux pane of 100 x 30 running
# the word show, then Escape (or Ctrl-C) pressed every half second, as a user would after the
# bell. Prints, for each run, the seconds from the paste until the program had read all of it
# and until it ended, and how much its peak memory grew. The keyboard keeps the first 15 keys
# of the paste, and the show acts on each before it sees the Escape behind them; Ctrl-C acts
# as soon as it is read. Run it on two cores to see a shared machine: taskset -c 0,1 bench/paste.sh <build>.
# PASTE_BENCH_MB and PASTE_BENCH_RUNS change the size and the number of runs.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
megabytes=${PASTE_BENCH_MB:-30}
runs=${PASTE_BENCH_RUNS:-3}
command -v tmux >/dev/null || { echo "paste bench: tmux is not installed, skipped"; exit 0; }
[ -x "$build/bin/wordshow" ] && [ -f "$build/share/WORD.DAT" ] || { echo "paste bench: build first ($build)"; exit 1; }

work=$(mktemp -d)
sock="wordshow-paste-bench-$$"
case=none
# A server of its own for each run: one killed may still be on its way out.
tm() { tmux -L "$sock-$case" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/share/WORD.DAT" "$work/"
head -c $((megabytes * 1024 * 1024)) /dev/zero | tr '\0' 'a' >"$work/paste.txt"
now() { date +%s.%N; }
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$(cat "$work/pid")/status" 2>/dev/null; }

echo "cpus allowed: $(taskset -pc $$ | sed 's/.*: //')"
for end in Escape C-c; do
for run in $(seq "$runs"); do
    case=$end-$run
    rm -f "$work/pid" "$work/status"
    tm new-session -d -x 100 -y 30 -s t "cd '$work' && PS1='$ ' exec bash --norc --noprofile -i"
    tm send-keys -t t "bash -c 'echo \$\$ >pid; exec env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color COLORTERM=truecolor $build/bin/wordshow'; echo \$? >status" Enter
    for _ in $(seq 100); do [ -s "$work/pid" ] && break; sleep 0.1; done
    # The show is on when its colours are on the screen.
    for _ in $(seq 100); do grep -qE '(38|48);2;' <<<"$(tm capture-pane -e -p -t t)" && break; sleep 0.1; done
    start_kb=$(hwm)
    peak_kb=$start_kb
    tm load-buffer -b big "$work/paste.txt"
    pasted=$(now)
    tm paste-buffer -b big -t t
    until=$(($(date +%s) + 120))
    allread=
    until [ -s "$work/status" ] || [ "$(date +%s)" -ge "$until" ]; do
        peak_kb=$(hwm || echo "$peak_kb")
        read_bytes=$(awk '/^rchar/ {print $2}' "/proc/$(cat "$work/pid")/io" 2>/dev/null)
        [ -z "$allread" ] && [ "${read_bytes:-0}" -ge $((megabytes * 1024 * 1024)) ] &&
            allread=$(awk -v a="$pasted" -v b="$(now)" 'BEGIN {printf "%.1f", b - a}')
        tm send-keys -t t "$end"
        sleep 0.5
    done
    ended=$(now)
    if [ -s "$work/status" ]; then
        printf 'run %d: %d MB pasted, then %s every 0.5 s: all read after %s s, ended after %.1f s (status %s), peak memory grew by %d kB\n' \
            "$run" "$megabytes" "$end" "${allread:-(not seen before the end)}" "$(awk -v a="$pasted" -v b="$ended" 'BEGIN {print b - a}')" \
            "$(cat "$work/status")" $((${peak_kb:-0} - ${start_kb:-0}))
    else
        echo "run $run: $end; not ended within 120 s"
    fi
    tm kill-server 2>/dev/null
done
done
