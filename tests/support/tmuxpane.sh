# The pane "t" of a script's own tmux server, for the scripts that drive the show in one.
# Source it after shellkit.sh, in a script that defines tm (tmux on its own socket).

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
