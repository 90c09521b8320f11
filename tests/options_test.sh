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

[ $failures = 0 ] && echo "all option checks passed" || echo "$failures option check(s) failed"
[ $failures = 0 ]
