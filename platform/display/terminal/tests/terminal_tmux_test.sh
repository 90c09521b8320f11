#!/usr/bin/env bash
# The word show in a real terminal: a tmux pane of 100 x 30 cells running a shell, the built
# wordshow started from it. Every check polls the pane with a time limit.
# Needs WORDSHOW_BIN (the directory of the built programs). Skips (77) without tmux.
set -uo pipefail
. "$(dirname "$0")/../../../../tests/support/shellkit.sh"
. "$(dirname "$0")/../../../../tests/support/tmuxpane.sh"

tmuxsuite wordshow-terminal-test
wordshow="$bin/wordshow"

# A line of the pane (0-based) holds text at a 0-based column.
at() { local rest; rest=$(screen | sed -n "$(($3 + 1))p" | cut -c"$(($2 + 1))"-); grep -q "^$1" <<<"$rest"; }
exists() { [ -e "$1" ]; }
# The terminal's cursor is shown at a 0-based column and row.
cursorat() { [ "$(tm display -p -t t '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 $1 $2" ]; }

# A fresh directory with a two-word list and a pane whose script starts the show at once.
# The script is not an interactive shell: such a shell puts the terminal modes back itself
# after a job dies by a signal, which would hide a program that failed to. A shell without
# job control starts its programs with SIGTSTP ignored; the show gets it back as a shell
# with job control would give it.
setup() {
    [ -n "$current" ] && tm kill-server 2>/dev/null
    casefolder "$1" Bold 4 14 Sky 1 11
    cp "$dir/WORD.DAT" "$dir/old.dat"
    cat >"$dir/run.sh" <<RUN
echo SHELL-BEFORE-SHOW
stty -g >stty.before
bash -c 'echo \$\$ >pid.new; mv pid.new pid; exec env -u DISPLAY -u WAYLAND_DISPLAY --default-signal=TSTP TERM=xterm-256color COLORTERM=truecolor "$wordshow"'
echo \$? >status
stty -g >stty.after
echo SHELL-AFTER-SHOW
exec sleep 600
RUN
    tm new-session -d -x 100 -y 30 -s t "cd '$dir' && exec bash run.sh"
    waitfor "the program to start" 10 exists "$dir/pid"
}

# The show has put coloured cells on the screen: a colour other than black, or the grey of
# the blank text screen before it.
coloured() {
    ! onscreen "COMMAND KEYS" &&
        grep -qvE ';2;(0;0;0|170;170;170)$' <<<"$(grep -oE '(38|48);2;[0-9]+;[0-9]+;[0-9]+' <<<"$(colours)")"
}

finished() { [ -s "$dir/status" ] && onscreen "SHELL-AFTER-SHOW"; }

# The terminal as the shell had it, and the shell's screen back.
restored() {
    waitfor "the program to end" 10 finished || return 1
    cmp -s "$dir/stty.before" "$dir/stty.after" || fail "terminal modes differ: $(cat "$dir/stty.before") / $(cat "$dir/stty.after")"
    onscreen "SHELL-BEFORE-SHOW" || fail "the shell's screen is not back"
    onscreen "COMMAND KEYS" && fail "the program's screen is left over"
    return 0
}

status() { cat "$dir/status"; }

commandkeys() { onscreen "COMMAND KEYS"; }

# --- the show, the command keys screen, ESC
if setup show; then
    waitfor "coloured cells of the show" 10 coloured
    tm send-keys -t t a
    waitfor "the command keys screen" 15 commandkeys
    # 80 x 25 centred in 100 x 30: screen column 2, row 1 is pane column 12, row 3.
    at "COMMAND KEYS" 12 3 || fail "COMMAND KEYS not at column 12, row 3"
    at "ESC: to quit the program" 12 5 || fail "ESC line not at column 12, row 5"
    grep -q $'\e\[38;2;255;85;85mCOMMAND KEYS' <<<"$(colours)" || fail "COMMAND KEYS is not light red"
    grep -q $'\e\[38;2;85;255;255mESC: to quit' <<<"$(colours)" || fail "the ESC line is not light cyan"
    # Waiting for a key costs no CPU: user and system clock ticks over two seconds.
    ticks() { awk '{print $14 + $15}' "/proc/$(cat "$dir/pid")/stat"; }
    t0=$(ticks); sleep 2; t1=$(ticks)
    [ $((t1 - t0)) -le 1 ] || fail "$((t1 - t0)) clock ticks used in two seconds of waiting for a key"
    tm send-keys -t t Escape
    restored
    [ "$(status)" = 0 ] || fail "status $(status) after ESC, not 0"
    cmp -s "$dir/WORD.DAT" "$dir/old.dat" || fail "the word list changed"
    [ $failures = 0 ] && pass
fi

# --- F10 and a typed list
if setup editor; then
    before=$failures
    waitfor "the show" 10 coloured
    tm send-keys -t t x
    waitfor "the command keys screen" 15 commandkeys
    tm send-keys -t t F10
    waitfor "the word prompt" 10 onscreen "Enter string up to 16 characters:"
    # The word field starts at console column 45, row 14: pane column 10 + 44, row 2 + 13.
    waitfor "the cursor on the word field" 5 cursorat 54 15
    tm send-keys -t t -l "Hello"
    waitfor "the cursor after the typed word" 5 cursorat 59 15
    entercolours 1 14
    tm send-keys -t t Escape
    waitfor "the show again" 15 coloured
    tm send-keys -t t x
    waitfor "the command keys screen" 15 commandkeys
    tm send-keys -t t Escape
    restored
    [ "$(status)" = 0 ] || fail "status $(status), not 0"
    { wordrecord Hello 1 14; printf '\032'; } >"$dir/expected.dat"
    cmp "$dir/WORD.DAT" "$dir/expected.dat" || { fail "WORD.DAT is not the typed list"; od -c "$dir/WORD.DAT"; }
    [ $failures = "$before" ] && pass
fi

# --- signals during the show, SIGTERM during the editor: the terminal as it was, the process
# ended by the signal (status 128 + n), or 130 for SIGINT, as for Ctrl-C
for run in TERM:show:143 HUP:show:129 INT:show:130 TERM:editor:143; do
    IFS=: read -r sig where want <<<"$run"
    setup "sig${sig,,}-$where" || continue
    before=$failures
    waitfor "the show" 10 coloured
    if [ $where = editor ]; then
        tm send-keys -t t x
        waitfor "the command keys screen" 15 commandkeys
        tm send-keys -t t F10
        waitfor "the word prompt" 10 onscreen "Enter string up to 16 characters:"
        tm send-keys -t t -l "Half"
        waitfor "the typed word" 5 onscreen "Half"
    fi
    kill -"$sig" "$(cat "$dir/pid")"
    restored
    [ "$(status)" = "$want" ] || fail "status $(status) after SIG$sig, not $want"
    cmp -s "$dir/WORD.DAT" "$dir/old.dat" || fail "the old list was touched"
    [ $failures = "$before" ] && pass
done

# --- Ctrl-C, as the byte raw mode delivers
if setup ctrl-c; then
    before=$failures
    waitfor "the show" 10 coloured
    tm send-keys -t t C-c
    restored
    [ "$(status)" = 130 ] || fail "status $(status) after Ctrl-C, not 130"
    [ $failures = "$before" ] && pass
fi

# jobshell <name> <cols> <rows>: a fresh case folder and a pane of cols x rows running an
# interactive shell with job control, the only kind that can stop and resume a program; the
# show started from it (paneshow, its pid in meta/pid). The rest of paneshow's line runs as soon
# as the show is stopped, so the case writes the status fg gives into status itself.
stopped() { [ "$(awk '{print $3}' "/proc/$(cat "$dir/meta/pid")/stat" 2>/dev/null)" = T ]; }
jobshell() {
    [ -n "$current" ] && tm kill-server 2>/dev/null
    casefolder "$1" Bold 4 14 Sky 1 11
    paneshow "$dir" "$dir/meta" "" "" "$2" "$3"
}

# --- Ctrl-Z stops the program with the shell's screen given back; fg redraws the show.
if jobshell ctrl-z-job 100 30; then
    before=$failures
    waitfor "the show" 10 coloured
    tm send-keys -t t C-z
    if waitfor "the program to stop" 10 stopped; then
        waitfor "the shell's screen while stopped" 5 onscreen "SHELL-BEFORE"
        tm send-keys -t t "fg; echo \$? >status; echo SHELL-AFTER-SHOW" Enter
        waitfor "the show redrawn" 10 coloured
        tm send-keys -t t Escape
        waitfor "the program to end" 10 finished
        [ "$(status)" = 0 ] || fail "status $(status), not 0"
    fi
    [ $failures = "$before" ] && pass
fi

# --- resized while stopped, which no resize signal tells the program: on fg it lays itself
# out for the size the terminal has now. Grown from 90 x 30 to 150 x 45, the command keys
# screen is centred in 150 x 45; stopped again and shrunk to 60 x 20, a key brings the
# request to enlarge, not a cut-off screen.
if jobshell stopped-resize 90 30; then
    before=$failures
    waitfor "the show" 10 coloured
    tm send-keys -t t C-z
    if waitfor "the program to stop" 10 stopped; then
        tm resize-window -t t -x 150 -y 45
        tm send-keys -t t "fg" Enter
        waitfor "the show again" 10 coloured
        tm send-keys -t t x
        waitfor "the command keys screen" 15 commandkeys
        # Centred in 150 x 45: column 35 + 2, row 10 + 1.
        waitfor "COMMAND KEYS at column 37, row 11" 5 at "COMMAND KEYS" 37 11
        tm send-keys -t t x
        waitfor "the show after the command keys" 15 coloured
        tm send-keys -t t C-z
        waitfor "the program to stop again" 10 stopped
        tm resize-window -t t -x 60 -y 20
        tm send-keys -t t "fg; echo \$? >status; echo SHELL-AFTER-SHOW" Enter
        waitfor "the show at 60 x 20" 10 coloured
        tm send-keys -t t x
        waitfor "the request to enlarge" 15 onscreen "Please enlarge"
        onscreen "COMMAND KEYS" && fail "a cut-off command keys screen at 60 x 20"
        tm resize-window -t t -x 100 -y 30
        waitfor "COMMAND KEYS at column 12, row 3" 5 at "COMMAND KEYS" 12 3
        tm send-keys -t t Escape
        waitfor "the program to end" 10 finished
        [ "$(status)" = 0 ] || fail "status $(status), not 0"
    fi
    [ $failures = "$before" ] && pass
fi

# --- resizing during the show and on the command keys screen
if setup resize; then
    before=$failures
    waitfor "the show" 10 coloured
    tm resize-window -t t -x 60 -y 20
    # The pane cut to 60 x 20 still holds what was drawn before: the show must draw anew.
    colours >"$dir/cut.txt"
    redrawn() { coloured && [ "$(colours)" != "$(cat "$dir/cut.txt")" ]; }
    waitfor "the show at 60 x 20" 10 redrawn
    tm resize-window -t t -x 120 -y 40
    tm send-keys -t t x
    waitfor "the command keys screen" 15 commandkeys
    # Centred in 120 x 40: column 20 + 2, row 7 + 1.
    waitfor "COMMAND KEYS at column 22, row 8" 5 at "COMMAND KEYS" 22 8
    tm resize-window -t t -x 70 -y 20
    waitfor "the request to enlarge" 5 onscreen "Please enlarge the terminal"
    tm resize-window -t t -x 100 -y 30
    waitfor "COMMAND KEYS back at column 12, row 3" 5 at "COMMAND KEYS" 12 3
    tm send-keys -t t Escape
    restored
    [ "$(status)" = 0 ] || fail "status $(status), not 0"
    [ $failures = "$before" ] && pass
fi

# --- 80 x 24: both text screens shown from the top, their blank last row left off; smaller
# terminals get the request to enlarge, and keys typed meanwhile are lost, never acted on blind
if setup small; then
    before=$failures
    waitfor "the show" 10 coloured
    tm resize-window -t t -x 80 -y 24
    tm send-keys -t t x
    waitfor "the command keys screen" 15 commandkeys
    at "COMMAND KEYS" 2 1 || fail "COMMAND KEYS not at column 2, row 1 of 80 x 24"
    onscreen "Please enlarge" && fail "80 x 24 asked to be enlarged on the command keys screen"
    tm send-keys -t t F10
    waitfor "the word prompt at 80 x 24" 10 onscreen "Enter string up to 16 characters:"
    waitfor "the cursor on the word field" 5 cursorat 44 13
    tm resize-window -t t -x 79 -y 24
    waitfor "the request to enlarge at 79 x 24" 5 onscreen "Please enlarge the terminal"
    tm send-keys -t t -l "Ab"
    tm send-keys -t t Escape
    sleep 1.5
    onscreen "Please enlarge the terminal" || fail "the request to enlarge went away"
    [ -e "$dir/status" ] && fail "the program ended on a key typed at a hidden screen"
    cmp -s "$dir/WORD.DAT" "$dir/old.dat" || fail "the list changed on a key typed at a hidden screen"
    # Back in view, the word prompt is as it was: the keys typed blind never arrive.
    tm resize-window -t t -x 80 -y 24
    waitfor "the word prompt back in view" 5 onscreen "Enter string up to 16 characters:"
    sleep 0.5
    onscreen "Ab" && fail "a key typed at a hidden screen reached the word field"
    cmp -s "$dir/WORD.DAT" "$dir/old.dat" || fail "the list changed after the screen came back"
    # ESC seen at the prompt ends the (empty) list: the show goes on over black pages.
    tm send-keys -t t Escape
    waitfor "the show after the prompt" 10 eval '! onscreen "Enter string up to 16 characters:"'
    tm send-keys -t t x
    waitfor "the command keys screen" 15 commandkeys
    tm send-keys -t t Escape
    restored
    [ "$(status)" = 0 ] || fail "status $(status), not 0"
    [ $failures = "$before" ] && pass
fi

# --- a terminal that cannot place its cursor is no display: the machine has no graphics
# hardware, and not one escape code reaches the terminal
current=no-addressing
before=$failures
mkdir -p "$work/dumb" && cp "$work/show/WORD.DAT" "$work/dumb/"
# A printing terminal that claims cursor addressing all the same.
printf 'wshardcopy|a printing terminal,\n\tcols#80, hc, cup=\\E[%%i%%p1%%d;%%p2%%dH,\n' >"$work/dumb/hardcopy.ti"
tic -o "$work/dumb/terminfo" "$work/dumb/hardcopy.ti" || fail "tic could not compile the hardcopy entry"
for term in dumb "" unknown-terminal-type wshardcopy; do
    rm -f "$work/dumb/typescript"
    (cd "$work/dumb" && env -u DISPLAY -u WAYLAND_DISPLAY TERMINFO="$work/dumb/terminfo" TERM="$term" script -qec "$wordshow" typescript </dev/null >/dev/null 2>&1)
    code=$?
    [ $code = 1 ] || fail "TERM=${term:-(empty)}: status $code, not 1"
    grep -q "Graphics System Error: Graphics hardware not detected" "$work/dumb/typescript" ||
        fail "TERM=${term:-(empty)}: no graphics error message"
    grep -q $'\e' "$work/dumb/typescript" && fail "TERM=${term:-(empty)}: escape codes were sent"
done
[ $failures = "$before" ] && pass

[ $failures = 0 ] && echo "all terminal checks passed" || echo "$failures terminal check(s) failed"
[ $failures = 0 ]
