#!/usr/bin/env bash
# Both programs' command lines: --help and --version answer on standard output with status 0,
# a wrong option or a missing value is one line on standard error and status 2, and the
# options a program takes reach it through the word show's ways of running.
# Needs WORDSHOW_BIN.
set -uo pipefail
. "$(dirname "$0")/support/shellkit.sh"
bin=${WORDSHOW_BIN:?WORDSHOW_BIN must name the directory of the built programs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# program | arguments | status | a line standard output must hold ("" for none) | lines on standard error
cases=(
    "oddword|--help|0|Usage: oddword|0"
    "oddword|-help|0|--version|0"
    "oddword|-h|0|--help|0"
    "oddword|--version|0|oddword 1.0|0"
    "oddword|-version|0|oddword 1.0|0"
    "oddword|--nosuch|2||1"
    "oddword|-s|2||1"
    "oddword|--help=yes|2||1"
    "wordshow|--help|0|Usage: wordshow|0"
    "wordshow|--help|0|--window-id ID|0"
    "wordshow|--help|0|-s, --screensaver|0"
    "wordshow|--version|0|wordshow 1.0|0"
    "wordshow|-root -help|0|--root|0"
    "wordshow|--nosuch|2||1"
    "wordshow|-x|2||1"
    "wordshow|--window-id|2||1"
    "wordshow|-window-id|2||1"
    "wordshow|--window-id nonsense|2||1"
    "wordshow|--window-id=0x|2||1"
    "wordshow|--window-id 12ab|2||1"
    "wordshow|--screensaver=1|2||1"
    "wordshow|--s|2||1"
    "oddword|--h|2||1"
    "wordshow|--window-id 4294968589|2||1"
    "wordshow|--window-id 0x100000000|2||1"
    "wordshow|--window-id 0x-1|2||1"
    "wordshow|--window-id 0x+5|2||1"
    "wordshow|--window-id -5|2||1"
    "wordshow|--window-id 0|2||1"
)
for c in "${cases[@]}"; do
    IFS='|' read -r program args status wanted errlines <<<"$c"
    current="$program $args"
    # shellcheck disable=SC2086 # the arguments are words
    # An option taken for another may start the show itself, which would run until killed.
    timeout -k 5 20 env -u DISPLAY -u WAYLAND_DISPLAY WORDSHOW_DISPLAY=headless "$bin/$program" $args >out.txt 2>err.txt </dev/null
    got=$?
    [ "$got" != 124 ] || { fail "still running after 20 s"; continue; }
    [ "$got" = "$status" ] || { fail "status $got, not $status"; continue; }
    if [ -n "$wanted" ]; then
        grep -qF -- "$wanted" out.txt || { fail "standard output lacks \"$wanted\": $(cat out.txt)"; continue; }
    elif [ -s out.txt ]; then
        fail "standard output not empty: $(cat out.txt)"; continue
    fi
    [ "$(wc -l <err.txt)" = "$errlines" ] || { fail "$(wc -l <err.txt) lines on standard error, not $errlines: $(cat err.txt)"; continue; }
    [ "$errlines" = 0 ] || grep -qF -- "$program" err.txt || { fail "the error line does not name the program"; continue; }
    pass
done

# A window id in XSCREENSAVER_WINDOW is read as strictly as one on the command line.
current="XSCREENSAVER_WINDOW=junk wordshow --root"
timeout -k 5 20 env -u DISPLAY XSCREENSAVER_WINDOW=junk "$bin/wordshow" --root >out.txt 2>err.txt </dev/null
got=$?
if [ "$got" = 2 ] && [ "$(wc -l <err.txt)" = 1 ] && grep -q XSCREENSAVER_WINDOW err.txt; then pass; else fail "status $got: $(cat err.txt)"; fi

# --root with no XSCREENSAVER_WINDOW is the root window, and is called so when it cannot be had.
current="--root without XSCREENSAVER_WINDOW or DISPLAY"
env -u DISPLAY -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW "$bin/wordshow" --root >out.txt 2>err.txt </dev/null
got=$?
if [ "$got" = 1 ] && grep -q "the root window" err.txt && ! grep -q "0x0" err.txt; then pass; else fail "status $got: $(cat err.txt)"; fi

# -s finds the list in $XDG_DATA_HOME/wordshow and shows it from there, but a relative
# WORDSHOW_RECORD still names a place where the user started.
current="-s with the list in XDG_DATA_HOME and a relative WORDSHOW_RECORD"
mkdir -p start data/wordshow
{ wordrecord Far 1 14; printf '\032'; } >data/wordshow/WORD.DAT
(cd start && env -u DISPLAY XDG_DATA_HOME="$work/data" WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait x" \
    WORDSHOW_RECORD=pages "$bin/wordshow" -s >../out.txt 2>../err.txt </dev/null)
got=$?
if [ "$got" = 0 ] && [ -s start/pages/000001.png ] && [ ! -e data/wordshow/pages ]; then pass
else fail "status $got, recorded in: $(find . -name pages) $(cat err.txt)"; fi

# The options every XScreenSaver hack is started with are taken, not refused.
current="the hack options"
(cd start && env -u DISPLAY WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait x" "$bin/wordshow" -s -install -noinstall \
    -visual default -mono -pair -fps -no-fps >../out.txt 2>../err.txt </dev/null)
got=$?
if [ "$got" = 0 ] && [ ! -s err.txt ]; then pass; else fail "status $got: $(cat err.txt)"; fi

list() { wordrecord "$1" 4 14; printf '\032'; }
typenew="x F10 N e w Enter 1 Enter 1 4 Esc Wait Esc"
newlist=$({ wordrecord New 1 14; printf '\032'; } | od -An -tx1)

# --list FILE is the list shown and the one the editor saves, from where the user started;
# the current folder's WORD.DAT is left alone.
current="--list FILE shown and saved"
mkdir -p lists && list Other >lists/mine.dat && list Here >start/WORD.DAT
cp start/WORD.DAT here.before
(cd start && env -u DISPLAY WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="$typenew" "$bin/wordshow" --list ../lists/mine.dat \
    >../out.txt 2>../err.txt </dev/null)
got=$?
if [ "$got" = 0 ] && [ "$(od -An -tx1 <lists/mine.dat)" = "$newlist" ] && cmp -s start/WORD.DAT here.before &&
   [ "$(ls -A lists)" = mine.dat ]; then pass; else fail "status $got: $(cat err.txt); lists: $(ls -A lists)"; fi

# With -s the list given is shown, not the current folder's: the same pages as the list's own
# folder gives.
current="-s --list FILE"
mkdir -p shown && list Other >shown/WORD.DAT && list Here >start/WORD.DAT
(cd shown && env -u DISPLAY WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait Wait x" WORDSHOW_RECORD="$work/own" "$bin/wordshow" -s)
(cd start && env -u DISPLAY WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait Wait x" WORDSHOW_RECORD="$work/given" "$bin/wordshow" -s -list ../shown/WORD.DAT 2>"$work/err.txt")
(cd start && env -u DISPLAY WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait Wait x" WORDSHOW_RECORD="$work/here" "$bin/wordshow" -s)
if [ -s own/000002.png ] && cmp -s own/000002.png given/000002.png && ! cmp -s here/000002.png given/000002.png; then pass
else fail "the pages of -list are not those of its list"; fi

# --user-list, as the desktop's menu starts the program in the home: the demo list is shown
# while the user has none, and the editor saves the user's list in ~/.local/share/wordshow.
current="--user-list from an empty home"
mkdir -p home
demo=$(md5sum <"$bin/../share/WORD.DAT")
(cd home && env -u DISPLAY -u XDG_DATA_HOME HOME="$work/home" WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="$typenew" \
    "$bin/wordshow" --user-list >../out.txt 2>../err.txt </dev/null)
got=$?
saved=home/.local/share/wordshow/WORD.DAT
if [ "$got" = 0 ] && [ -f "$saved" ] && [ "$(od -An -tx1 <"$saved")" = "$newlist" ] && [ "$(md5sum <"$bin/../share/WORD.DAT")" = "$demo" ] &&
   [ "$(stat -c %a home/.local/share/wordshow)" = 700 ]; then pass
else fail "status $got: $(cat err.txt); $(find home)"; fi
# Its list, once there, is the one shown.
current="--user-list with the user's list"
(cd "$work" && env -u DISPLAY XDG_DATA_HOME="$work/home/.local/share" WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait Wait x" \
    WORDSHOW_RECORD="$work/user" "$bin/wordshow" -s --user-list 2>"$work/err.txt")
[ -d "$work/home/.local/share/wordshow" ] && (cd "$work/home/.local/share/wordshow" && env -u DISPLAY WORDSHOW_DISPLAY=headless WORDSHOW_KEYS="Wait Wait x" \
    WORDSHOW_RECORD="$work/userown" "$bin/wordshow" -s)
if [ -s userown/000002.png ] && cmp -s user/000002.png userown/000002.png; then pass; else fail "not the user's list: $(cat err.txt)"; fi

# An answer that cannot be written is a failure told: status 1 and one line on standard error.
for c in "oddword --help" "oddword --version" "wordshow --help" "wordshow --version"; do
    current="$c >/dev/full"
    # shellcheck disable=SC2086 # the arguments are words
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin"/$c >/dev/full 2>err.txt </dev/null
    got=$?
    if [ "$got" = 1 ] && [ "$(wc -l <err.txt)" = 1 ] && grep -q "^${c%% *}: " err.txt; then pass; else fail "status $got: $(cat err.txt)"; fi
done
# A reader that has gone already took what it wanted: no signal, and no line.
current="wordshow --help to a pipe nobody reads"
got=$(python3 -c '
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
p = subprocess.run([sys.argv[1], "--help"], stdout=w, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
print(p.returncode, len(p.stderr))' "$bin/wordshow")
if [ "$got" = "0 0" ]; then pass; else fail "status and error bytes: $got"; fi

[ $failures = 0 ] && echo "all option checks passed" || echo "$failures option check(s) failed"
[ $failures = 0 ]
