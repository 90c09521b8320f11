#!/usr/bin/env bash
# The terminal given back after the signals that end the show by a core dump, in a real
# terminal (a tmux pane running an interactive shell): SIGQUIT, and SIGABRT and SIGSEGV, the
# ways a crash ends it. SIGTERM, SIGHUP, SIGINT, the Ctrl-C byte and Ctrl-Z with fg are
# checked with the terminal front-end's own tests.
# Needs WORDSHOW_BIN. Skips (77) without tmux.
set -uo pipefail
. "$(dirname "$0")/../support/shellkit.sh"
. "$(dirname "$0")/../support/tmuxpane.sh"

tmuxsuite wordshow-signals

# A fresh pane with a shell in a fresh directory holding the demo list; the show started
# from it. What the pane tells of the run lands in the same directory.
start() {
    current=$1
    dir=$work/$1
    mkdir -p "$dir"
    printf 'Bold\0           \0004\0\00014\0Sky\0            \0001\0\00011\0\032' >"$dir/WORD.DAT"
    paneshow "$dir" "$dir" "" ""
}

# The program has ended with the status wanted and the shell has its terminal back as it was.
# The marker is computed by the shell, so the typed command line never matches it.
given_back() {
    waitfor "the shell after the program" 10 onscreen "SHELL-AFTER-42" || return 1
    [ "$(cat "$dir/status")" = "$1" ] || fail "status $(cat "$dir/status"), not $1"
    cmp -s "$dir/stty.before" "$dir/stty.after" || fail "terminal modes differ after the end"
    onscreen "SHELL-BEFORE" || fail "the shell's screen is not back"
}

for case in QUIT:131 ABRT:134 SEGV:139; do
    sig=${case%%:*}
    start "sig$sig" || continue
    before=$failures
    kill -"$sig" "$(cat "$dir/pid")"
    given_back "${case#*:}"
    [ $failures = "$before" ] && echo "ok   [$current]"
    tm kill-server 2>/dev/null
done

[ $failures = 0 ] && echo "all signal checks passed" || echo "$failures signal check(s) failed"
[ $failures = 0 ]
