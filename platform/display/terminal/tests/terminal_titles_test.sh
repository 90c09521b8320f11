#!/usr/bin/env bash
# The show inside the two common multiplexers, tmux and GNU screen, which take some strings a
# program writes for a title (tmux's pane title; screen's window title and its hardstatus):
# none of what the show asks its terminal may end up there, while it runs or after it ends.
# Needs WORDSHOW_BIN. A multiplexer that is not installed is skipped; both missing skips (77).
set -uo pipefail
. "$(dirname "$0")/../../../../tests/support/shellkit.sh"

bin=${WORDSHOW_BIN:?WORDSHOW_BIN must name the directory of the built programs}
wordshow="$bin/wordshow"
[ -x "$wordshow" ] || { echo "FAIL: $wordshow is missing"; exit 1; }
command -v tmux >/dev/null || command -v screen >/dev/null || { echo "SKIP: neither tmux nor screen is installed"; exit 77; }

work=$(mktemp -d)
sock="wordshow-titles-$$"
cleanup() {
    tmux -L "$sock" kill-server 2>/dev/null
    command -v screen >/dev/null && screen -S "$sock" -X quit >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
cp "$bin/../share/WORD.DAT" "$work/"
# The show starts once the test has read the titles as they were; its pid and status land
# beside it.
cat >"$work/run.sh" <<RUN
cd '$work'
while [ ! -e go ]; do sleep 0.1; done
bash -c 'echo \$\$ >pid.new; mv pid.new pid; exec env -u DISPLAY -u WAYLAND_DISPLAY "$wordshow"'
echo \$? >status
exec sleep 600
RUN
exists() { [ -e "$1" ]; }
ended() { [ -s "$work/status" ]; }
# The program has written to its terminal: the start-up questions are out.
written() { [ "$(awk '/^wchar/ {print $2}' "/proc/$(cat "$work/pid")/io" 2>/dev/null || echo 0)" -gt 1000 ]; }

# titles (the multiplexer's) must stay what they were: checked while the show runs, then after.
watch() {
    local titles=$1 before
    before=$($titles)
    touch "$work/go"
    waitfor "the program to start" 10 exists "$work/pid" || return 1
    waitfor "the program to draw" 10 written || return 1
    # The multiplexer has read what was written once the show's first frame is on its screen.
    waitfor "the show's first frame in the multiplexer" 10 onscreen
    [ "$($titles)" = "$before" ] || fail "while the show runs the titles are '$($titles)', not '$before'"
    quit
    waitfor "the program to end" 10 ended || return 1
    [ "$(cat "$work/status")" = 0 ] || fail "status $(cat "$work/status"), not 0"
    [ "$($titles)" = "$before" ] || fail "after the show the titles are '$($titles)', not '$before'"
}

if command -v tmux >/dev/null; then
    current=tmux
    before=$failures
    tm() { tmux -L "$sock" -f /dev/null "$@"; }
    tm new-session -d -x 100 -y 30 -s t "TERM=tmux-256color exec bash '$work/run.sh'"
    titles() { tm display -p -t t '#{pane_title}'; }
    onscreen() { grep -q $'\e\[' <<<"$(tm capture-pane -e -p -t t)"; }
    quit() { tm send-keys -t t Escape; }
    watch titles
    [ $failures = "$before" ] && pass
    tm kill-server 2>/dev/null
    rm -f "$work/go" "$work/pid" "$work/status"
else
    echo "note: tmux is not installed; its case is skipped"
fi

if command -v screen >/dev/null; then
    current=screen
    before=$failures
    scr() { screen -S "$sock" "$@"; }
    # A screen of its own: no user's .screenrc, 100 x 30 cells.
    screen -dmS "$sock" -c /dev/null bash -c "stty cols 100 rows 30; exec bash '$work/run.sh'"
    waitfor "screen to start" 10 eval 'scr -Q windows >/dev/null'
    titles() { scr -Q windows '%h|%t'; }
    onscreen() { scr -p 0 -X hardcopy "$work/copy.txt" && [ -n "$(tr -d ' \n' <"$work/copy.txt")" ]; }
    quit() { scr -p 0 -X stuff $'\033'; }
    watch titles
    [ $failures = "$before" ] && pass
    scr -X quit >/dev/null 2>&1
else
    echo "note: GNU screen is not installed; its case is skipped"
fi

[ $failures = 0 ] && echo "all multiplexer title checks passed" || echo "$failures multiplexer title check(s) failed"
[ $failures = 0 ]
