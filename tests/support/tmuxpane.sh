# The pane "t" of a script's own tmux server, for the scripts that drive the show in one.
# Source it after shellkit.sh; call tmuxsuite, or define tm (tmux on its own socket) yourself.

# tmuxsuite <socket name>: how a suite in a pane starts. Skips (77) without tmux and fails
# without the built show; sets bin and work (a fresh folder), and tm runs tmux on a server of
# the suite's own for every case ($current): a server killed at the end of one case may still
# be on its way out when the next starts. At exit the servers and the folder go; a script with
# more to undo sets a trap of its own that calls tmuxstop.
tmuxsuite() {
    command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
    bin=${WORDSHOW_BIN:?WORDSHOW_BIN must name the directory of the built programs}
    [ -x "$bin/wordshow" ] || { echo "FAIL: $bin/wordshow is missing"; exit 1; }
    work=$(mktemp -d)
    sock="$1-$$"
    current=none
    trap 'tmuxstop; rm -rf "$work"' EXIT
}
tm() { tmux -L "$sock-$current" -f /dev/null "$@"; }
tmuxstop() {
    local s
    for s in /tmp/tmux-$(id -u)/"$sock"-*; do [ -S "$s" ] && tmux -S "$s" kill-server 2>/dev/null; done
    return 0
}

# paneshow <folder> <meta> <settings> <options> [<cols> <rows>]: a fresh pane "t" (100x30
# unless given) of the case's server with an interactive shell (with job control) in folder,
# and the show started at its prompt as a user types it, with no desktop and a true colour
# xterm's TERM, settings (words for env: NAME=value, -u NAME) before it and options after it.
# In meta (made here) land the show's pid, its exit status, and the terminal's modes before and
# after (stty.before, stty.after); the shell then prints SHELL-AFTER-42, a marker the typed line
# never holds. 1 unless the show is seen.
paneshow() {
    mkdir -p "$2"
    tm new-session -d -x "${5:-100}" -y "${6:-30}" -s t "cd '$1' && PS1='$ ' exec bash --norc --noprofile -i"
    tm send-keys -t t "echo SHELL-BEFORE" Enter
    waitfor "the shell" 10 onscreen "SHELL-BEFORE" || return 1
    tm send-keys -t t "stty -g >'$2/stty.before'; bash -c 'echo \$\$ >\"$2/pid\"; exec env -u DISPLAY -u WAYLAND_DISPLAY $3 TERM=xterm-256color COLORTERM=truecolor $bin/wordshow $4'; echo \$? >'$2/status'; stty -g >'$2/stty.after'; echo SHELL-AFTER-\$((6 * 7))" Enter
    waitfor "the program to start" 10 exists "$2/pid" || return 1
    waitfor "the show" 10 showing
}
exists() { [ -s "$1" ]; }

screen() { tm capture-pane -p -t t; }
colours() { tm capture-pane -e -p -t t; }
waitdump() { echo "---- pane:"; screen; echo "----"; }
# Searched from strings, not pipes: grep leaving at its first match would fail the pipe under
# pipefail while the capture is still being written.
onscreen() { grep -qF -- "$1" <<<"$(screen)"; }
# The show draws in colour on the alternate screen; the shell's lines (SHELL-BEFORE, typed
# before the show starts) are gone meanwhile.
showing() { ! onscreen "SHELL-BEFORE" && grep -qE '(38|48);2;' <<<"$(colours)"; }

# entercolours <shadow> <foreground of two digits>: the word typed at the editor's prompt
# entered, then its two colours (the second ends its field by its length), up to the prompt
# for the next word.
entercolours() {
    tm send-keys -t t Enter
    waitfor "the shadow prompt" 10 onscreen "Enter number of shadow color:"
    tm send-keys -t t "$1" Enter
    waitfor "the foreground prompt" 10 onscreen "Enter number of foreground color:"
    tm send-keys -t t -l "$2"
    waitfor "the next word prompt" 10 eval '! onscreen "foreground color"'
}
