#!/usr/bin/env bash
# The word list editor in a real terminal (a tmux pane running an interactive shell), left in
# the middle of a word by every way a terminal user has: SIGINT, SIGTERM, SIGHUP and the Ctrl-C
# byte. The folder holds the old list and nothing else afterwards, on the test disk and on a
# file system without unnamed files (a bindfs view, where one can be mounted). Then a link
# whose file goes away during the show, and a long paste: the keys beyond the 15 the keyboard
# holds are lost, memory stays flat, and ESC and Ctrl-C are seen within seconds.
# Needs WORDSHOW_BIN. Skips (77) without tmux.
set -uo pipefail
. "$(dirname "$0")/../support/shellkit.sh"
. "$(dirname "$0")/../support/tmuxpane.sh"

tmuxsuite wordshow-editor
plainview=
cleanup() {
    tmuxstop
    [ -n "$plainview" ] && umount -l "$plainview" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

finished() { [ -s "$meta/status" ]; }
listing() { (cd "$1" && ls -A | sort | tr '\n' ' '); }

oldlist() { printf 'Bold\0           \0004\0\00014\0Sky\0            \0001\0\00011\0\032'; }

# A fresh pane with a shell; the show started from the folder $list (made by the caller, or
# here with the demo list). What the pane tells of the run lands in $meta.
start() {
    current=$1
    meta=$work/$1
    [ -e "$list/WORD.DAT" ] || [ -L "$list/WORD.DAT" ] || oldlist >"$list/WORD.DAT"
    paneshow "$list" "$meta" "" ""
}

# From the show to the middle of a word in the editor.
intoeditor() {
    tm send-keys -t t x
    waitfor "the command keys screen" 15 onscreen "COMMAND KEYS" || return 1
    tm send-keys -t t F10
    waitfor "the word prompt" 10 onscreen "Enter string up to 16 characters:" || return 1
    tm send-keys -t t -l "Half"
    waitfor "the typed word" 5 onscreen "Half"
}

ended() {
    waitfor "the shell after the program" 10 onscreen "SHELL-AFTER-42" || return 1
    [ "$(cat "$meta/status")" = "$1" ] || fail "status $(cat "$meta/status"), not $1"
}

# --- the ways out of the editor, on both kinds of file system
disks=disk
plainfiles=$work/plain-files
if command -v bindfs >/dev/null && mkdir -p "$plainfiles" "$work/plain" &&
    bindfs --no-allow-other "$plainfiles" "$work/plain" 2>/dev/null; then
    plainview=$work/plain
    disks="disk plain"
else
    echo "note: no bindfs view; the ways out run on the test disk only"
fi
for disk in $disks; do
    for run in INT:130 TERM:143 HUP:129 ctrl-c:130; do
        way=${run%%:*}
        if [ "$disk" = disk ]; then list=$work/list-$way; else list=$plainview/list-$way; fi
        mkdir -p "$list"
        start "$way-$disk" || continue
        before=$failures
        intoeditor || { tm kill-server 2>/dev/null; continue; }
        if [ "$way" = ctrl-c ]; then tm send-keys -t t C-c; else kill -"$way" "$(cat "$meta/pid")"; fi
        ended "${run#*:}"
        [ "$(listing "$list")" = "WORD.DAT " ] || fail "the folder holds: $(listing "$list")"
        cmp -s "$list/WORD.DAT" <(oldlist) || fail "the old list was touched"
        [ $failures = "$before" ] && echo "ok   [$current]"
        tm kill-server 2>/dev/null
    done
done

# --- a link whose file is removed while the show runs: the saved list makes it anew there
list=$work/link/show
mkdir -p "$list" "$work/link/away"
oldlist >"$work/link/away/list.dat"
ln -s ../away/list.dat "$list/WORD.DAT"
if start dangling; then
    before=$failures
    rm "$work/link/away/list.dat"
    tm send-keys -t t x
    waitfor "the command keys screen" 15 onscreen "COMMAND KEYS"
    tm send-keys -t t F10
    waitfor "the word prompt" 10 onscreen "Enter string up to 16 characters:"
    tm send-keys -t t -l "New"
    tm send-keys -t t Enter
    waitfor "the shadow prompt" 10 onscreen "Enter number of shadow color:"
    tm send-keys -t t -l "12"
    waitfor "the foreground prompt" 10 onscreen "Enter number of foreground color:"
    tm send-keys -t t -l "14"
    waitfor "the next word prompt" 10 sh -c "! tmux -L '$sock-$current' capture-pane -p -t t | grep -q 'foreground color'"
    tm send-keys -t t Escape
    waitfor "the show again" 15 showing
    tm send-keys -t t Escape
    ended 0
    [ -L "$list/WORD.DAT" ] && [ "$(readlink "$list/WORD.DAT")" = ../away/list.dat ] || fail "WORD.DAT is no longer the link"
    cmp -s "$work/link/away/list.dat" <(printf 'New\0            \00012\00014\0\032') ||
        { fail "the list did not land where the link points"; od -c "$work/link/away/list.dat" | head; }
    [ "$(listing "$list")" = "WORD.DAT " ] || fail "the show's folder holds: $(listing "$list")"
    [ "$(listing "$work/link/away")" = "list.dat " ] || fail "the link's folder holds: $(listing "$work/link/away")"
    [ $failures = "$before" ] && echo "ok   [$current]"
    tm kill-server 2>/dev/null
fi

# --- a long paste: the keyboard keeps 15 keys, memory stays flat, and the key pressed after it
# is seen and ends the program (how soon is measured in bench/paste.sh)
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$(cat "$meta/pid")/status"; }
pastesize=$((30 * 1024 * 1024))
head -c "$pastesize" /dev/zero | tr '\0' 'a' >"$work/paste.txt"
for end in Escape C-c; do
    list=$work/paste-$end
    mkdir -p "$list"
    start "paste-then-$end" || continue
    before=$failures
    start_kb=$(hwm)
    tm load-buffer -b big "$work/paste.txt"
    pasted=$SECONDS
    tm paste-buffer -b big -t t
    # Pressed again and again, as a user would after hearing the bell: one lands once the
    # paste is read and the keyboard has room. The cap is only there so that a program that
    # never sees the key fails rather than hangs.
    until finished || [ $((SECONDS - pasted)) -ge 300 ]; do
        peak_kb=$(hwm 2>/dev/null || echo "$peak_kb")
        tm send-keys -t t "$end"
        sleep 0.5
    done
    finished || fail "the program did not end within 300 s of the paste"
    if [ "$end" = Escape ]; then want=0; else want=130; fi
    ended "$want"
    grown=$((${peak_kb:-0} - start_kb))
    [ "$grown" -le 4096 ] || fail "memory grew by ${grown} kB during the paste"
    [ $failures = "$before" ] && echo "ok   [$current]"
    tm kill-server 2>/dev/null
done

[ $failures = 0 ] && echo "all editor terminal checks passed" || echo "$failures editor terminal check(s) failed"
[ $failures = 0 ]
