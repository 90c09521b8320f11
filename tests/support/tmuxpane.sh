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
