#!/usr/bin/env bash
# wordshow -s as tmux's lock command runs it: in a real terminal (a tmux pane running an
# interactive shell) the show comes up, and the first key ends it with status 0 and gives the
# shell its terminal back, where without the option it would open the command keys screen. The
# list is found where a user keeps one when the current folder has none, and is never written.
# Needs WORDSHOW_BIN. Skips (77) without tmux.
set -uo pipefail
. "$(dirname "$0")/support/shellkit.sh"
. "$(dirname "$0")/support/tmuxpane.sh"

tmuxsuite wordshow-saver
[ -f "$bin/../share/WORD.DAT" ] || { echo "FAIL: the demo list $bin/../share/WORD.DAT is missing"; exit 1; }

list() { wordrecord Bold 4 14; wordrecord Sky 1 11; printf '\032'; }

# start <case> <where the list is: here, data (XDG_DATA_HOME), home (~/.local/share), demo> <option>
# A fresh pane with a shell in an empty folder, HOME and XDG_DATA_HOME as the case has them; the
# show started with the option. What the pane tells of the run lands in meta.
start() {
    current=$1
    dir=$work/$1
    meta=$work/$1.meta
    mkdir -p "$dir/run" "$dir/home" "$dir/data"
    local data="XDG_DATA_HOME=$dir/data"
    case $2 in
        here) list >"$dir/run/WORD.DAT" ;;
        data) mkdir -p "$dir/data/wordshow" && list >"$dir/data/wordshow/word.dat" ;;
        home) mkdir -p "$dir/home/.local/share/wordshow" && list >"$dir/home/.local/share/wordshow/WORD.DAT"; data="-u XDG_DATA_HOME" ;;
        demo) ;;
    esac
    (cd "$dir" && find . -type f -exec md5sum {} + | sort >"$work/$1.before")
    paneshow "$dir/run" "$meta" "$data HOME=$dir/home" "$3"
}

for c in "dash-s:here:-s" "screensaver:data:--screensaver" "onedash:home:-screensaver" "demo:demo:-s"; do
    IFS=: read -r name where option <<<"$c"
    start "$name" "$where" "$option" || { tm kill-server 2>/dev/null; continue; }
    before=$failures
    tm send-keys -t t x
    if waitfor "the shell after the first key" 10 onscreen "SHELL-AFTER-42"; then
        [ "$(cat "$meta/status")" = 0 ] || fail "status $(cat "$meta/status"), not 0"
        onscreen "SHELL-BEFORE" || fail "the shell's screen is not back"
        (cd "$dir" && find . -type f -exec md5sum {} + | sort >"$work/$name.after")
        cmp -s "$work/$name.before" "$work/$name.after" || fail "files changed: $(diff "$work/$name.before" "$work/$name.after")"
    fi
    [ $failures = "$before" ] && pass
    tm kill-server 2>/dev/null
done

[ $failures = 0 ] && echo "all screen saver checks passed" || echo "$failures screen saver check(s) failed"
[ $failures = 0 ]
