#!/usr/bin/env bash
# The terminal given back after every signal that ends or stops the show, in a real terminal
# (a tmux pane running an interactive shell). SIGTERM and the Ctrl-C byte are covered with the
# terminal front-end's own tests; here the rest: SIGHUP, SIGINT and SIGQUIT sent from outside,
# SIGABRT (the path of a crash), and SIGTSTP with the shell's fg after it.
# Needs WORDSHOW_BIN. Skips (77) without tmux.
set -uo pipefail

command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
bin=${WORDSHOW_BIN:?WORDSHOW_BIN must name the directory of the built programs}
[ -x "$bin/wordshow" ] || { echo "FAIL: $bin/wordshow is missing"; exit 1; }

work=$(mktemp -d)
sock="wordshow-signals-$$"
tm() { tmux -L "$sock-$current" -f /dev/null "$@"; }
current=none
trap 'for s in /tmp/tmux-$(id -u)/"$sock"-*; do [ -S "$s" ] && tmux -S "$s" kill-server 2>/dev/null; done; rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL [$current]: $*"; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t t; }
onscreen() { screen | grep -qF -- "$1"; }
waitfor() {  # waitfor <what> <seconds> <command...>
    local what=$1 end=$((SECONDS + $2))
    shift 2
    until "$@" >/dev/null 2>&1; do
        if [ $SECONDS -ge "$end" ]; then
            fail "timed out waiting for $what"; echo "---- pane:"; screen; echo "----"; return 1
        fi
        sleep 0.1
    done
}
# The show draws in colour on the alternate screen; the shell's lines are gone meanwhile.
showing() { ! onscreen "SHELL-BEFORE" && tm capture-pane -e -p -t t | grep -qE '(38|48);2;'; }
exists() { [ -s "$1" ]; }

# A fresh pane with a shell in a fresh directory holding the demo list; the show started
# from it. Its pid lands in pid, its exit status in status.
start() {
    current=$1
    dir=$work/$1
    mkdir -p "$dir"
    printf 'Bold\0           \0004\0\00014\0Sky\0            \0001\0\00011\0\032' >"$dir/WORD.DAT"
    tm new-session -d -x 100 -y 30 -s t "cd '$dir' && PS1='$ ' exec bash --norc --noprofile -i"
    tm send-keys -t t "echo SHELL-BEFORE" Enter
    waitfor "the shell" 10 onscreen "SHELL-BEFORE" || return 1
    tm send-keys -t t "stty -g >stty.before; bash -c 'echo \$\$ >pid; exec env TERM=xterm-256color COLORTERM=truecolor $bin/wordshow'; echo \$? >status; stty -g >stty.after; echo SHELL-AFTER-\$((6 * 7))" Enter
    waitfor "the program to start" 10 exists "$dir/pid" || return 1
    waitfor "the show" 10 showing
}

# The program has ended (or stopped) with the status wanted and the shell has its terminal back
# as it was. given_back <status> [<marker the shell prints afterwards>]; the markers are
# computed by the shell, so the typed command line never matches them.
given_back() {
    waitfor "the shell after the program" 10 onscreen "${2:-SHELL-AFTER-42}" || return 1
    [ "$(cat "$dir/status")" = "$1" ] || fail "status $(cat "$dir/status"), not $1"
    cmp -s "$dir/stty.before" "$dir/stty.after" || fail "terminal modes differ after the end"
    onscreen "SHELL-BEFORE" || fail "the shell's screen is not back"
}

for case in HUP:129 INT:130 QUIT:131 ABRT:134; do
    sig=${case%%:*}
    start "sig$sig" || continue
    before=$failures
    kill -"$sig" "$(cat "$dir/pid")"
    given_back "${case#*:}"
    [ $failures = "$before" ] && echo "ok   [$current]"
    tm kill-server 2>/dev/null
done

# Stopped: the shell gets the terminal as it was (and reports the job stopped, 128 + 20); fg
# gives the show its screen back, and ESC after a key ends it with 0.
if start stop; then
    before=$failures
    kill -TSTP "$(cat "$dir/pid")"
    given_back 148
    tm send-keys -t t "fg; echo \$? >status; stty -g >stty.after; echo SHELL-AGAIN-\$((6 * 7))" Enter
    waitfor "the show again" 10 showing
    tm send-keys -t t x
    waitfor "the command keys screen" 15 onscreen "COMMAND KEYS"
    tm send-keys -t t Escape
    given_back 0 SHELL-AGAIN-42
    [ $failures = "$before" ] && echo "ok   [$current]"
    tm kill-server 2>/dev/null
fi

[ $failures = 0 ] && echo "all signal checks passed" || echo "$failures signal check(s) failed"
[ $failures = 0 ]
