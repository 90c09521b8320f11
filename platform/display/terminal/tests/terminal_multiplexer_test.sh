#!/usr/bin/env bash
# The show where people meet it over ssh: inside a multiplexer.
#   tmux-80x23: a tmux pane of 80 x 23 (tmux in an 80 x 24 terminal) shows the command keys
#               screen and the word editor whole; a pane of 80 x 20 gets the request naming
#               80 x 23 and telling that Ctrl+C leaves, and Ctrl+C does;
#   screen:     GNU screen as it comes (no alternate screen): after ESC the shell's prompt is
#               on a clean screen, nothing of the show's left under it.
# Needs WORDSHOW_BIN. Each part skips (note) when its multiplexer is not installed; the whole
# skips (77) when neither is.
set -uo pipefail
. "$(dirname "$0")/../../../../tests/support/shellkit.sh"

bin=${WORDSHOW_BIN:?WORDSHOW_BIN must name the directory of the built programs}
wordshow="$bin/wordshow"
[ -x "$wordshow" ] || { echo "FAIL: $wordshow is missing"; exit 1; }
# GNU screen by its path: the pane helpers name a function screen.
gnuscreen=$(type -P screen)
command -v tmux >/dev/null || [ -n "$gnuscreen" ] || { echo "SKIP: neither tmux nor screen is installed"; exit 77; }

work=$(mktemp -d)
sock="wordshow-multiplexer-test-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
session="wordshow-test-$$"
export SCREENDIR="$work/screens"
mkdir -m 700 "$SCREENDIR"
sc() { "$gnuscreen" -S "$session" -p 0 -X "$@"; }
cleanup() {
    tm kill-server 2>/dev/null
    [ -n "$gnuscreen" ] && sc quit >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

exists() { [ -e "$1" ]; }

# A fresh directory with a one-word list and the script a multiplexer's window runs: the
# show, then its status and a line of the shell's after it.
prepare() {
    casefolder "$1" Bold 4 14
    cat >"$dir/run.sh" <<RUN
cd '$dir'
echo SHELL-BEFORE-SHOW
bash -c 'echo \$\$ >pid.new; mv pid.new pid; exec env -u DISPLAY -u WAYLAND_DISPLAY "$wordshow"'
echo \$? >status
echo SHELL-AFTER-SHOW
exec sleep 600
RUN
}

# --- tmux: a pane of 80 x 23, then of 80 x 20
if command -v tmux >/dev/null; then
    . "$(dirname "$0")/../../../../tests/support/tmuxpane.sh"
    prepare tmux-80x23
    before=$failures
    tm new-session -d -x 80 -y 23 -s t "TERM=xterm-256color COLORTERM=truecolor bash '$dir/run.sh'"
    if waitfor "the program to start" 10 exists "$dir/pid"; then
        waitfor "the show" 10 showing
        tm send-keys -t t x
        waitfor "the command keys screen" 15 onscreen "COMMAND KEYS"
        # Its first row is blank and left off: the title on the pane's top row, the last line
        # on its bottom one.
        [ "$(screen | sed -n 1p | cut -c3-14)" = "COMMAND KEYS" ] || fail "COMMAND KEYS is not on the top row"
        onscreen "For more information print the file WORDSHOW.TXT" || fail "the last line of the command keys is missing"
        onscreen "Please enlarge" && fail "80 x 23 asked to be enlarged"
        tm send-keys -t t F10
        waitfor "the word editor" 10 onscreen "Enter string up to 16 characters:"
        tm send-keys -t t -l "Hi"
        waitfor "the typed word" 5 onscreen "characters: Hi"
        # The editor's few rows fit a pane of 20 as well.
        tm resize-window -t t -x 80 -y 20
        waitfor "the editor in 80 x 20" 5 onscreen "characters: Hi"
        onscreen "Please enlarge" && fail "80 x 20 asked to be enlarged at the word editor"
        entercolours 1 14
        tm send-keys -t t Escape
        waitfor "the show again" 15 showing
        tm send-keys -t t x
        waitfor "the request to enlarge" 10 onscreen "Please enlarge the terminal"
        onscreen "at least 80 x 23 cells" || fail "the request does not name 80 x 23: $(screen | grep 'at least')"
        onscreen "Ctrl+C leaves" || fail "the request does not tell that Ctrl+C leaves"
        tm send-keys -t t C-c
        waitfor "the program to end" 10 exists "$dir/status"
        [ "$(cat "$dir/status" 2>/dev/null)" = 130 ] || fail "status $(cat "$dir/status" 2>/dev/null) after Ctrl+C, not 130"
    fi
    tm kill-server 2>/dev/null
    [ $failures = "$before" ] && pass
else
    echo "note [tmux-80x23]: tmux is not installed; not run"
fi

# --- GNU screen with its default of no alternate screen
if [ -n "$gnuscreen" ]; then
    prepare screen
    before=$failures
    printf 'startup_message off\nterm screen\n' >"$work/screenrc"
    "$gnuscreen" -c "$work/screenrc" -D -m -S "$session" bash "$dir/run.sh" &
    hardcopy() { rm -f "$work/hardcopy" && sc hardcopy "$work/hardcopy" && waitfor "the hardcopy" 5 exists "$work/hardcopy"; }
    screenshows() { hardcopy >/dev/null && grep -qF -- "$1" "$work/hardcopy"; }
    # The show's first frame writes every cell: the shell's line is gone.
    drawn() { hardcopy >/dev/null && ! grep -q SHELL-BEFORE-SHOW "$work/hardcopy"; }
    if waitfor "the program to start" 10 exists "$dir/pid"; then
        waitfor "the show" 10 drawn
        sc stuff x
        waitfor "the command keys screen" 15 screenshows "COMMAND KEYS"
        sc stuff $'\033'
        waitfor "the program to end" 10 exists "$dir/status"
        [ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || fail "status $(cat "$dir/status" 2>/dev/null) after ESC, not 0"
        waitfor "the shell's line after the show" 10 screenshows "SHELL-AFTER-SHOW"
        hardcopy
        grep -qE "COMMAND KEYS|ESC: to quit|Bluebell" "$work/hardcopy" &&
            { fail "the command keys screen is left under the shell"; cat "$work/hardcopy"; }
    fi
    sc quit >/dev/null 2>&1
    [ $failures = "$before" ] && pass
else
    echo "note [screen]: GNU screen is not installed; not run"
fi

[ $failures = 0 ] && echo "multiplexers: all ok"
[ $failures = 0 ]
