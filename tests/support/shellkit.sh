# What the shell-scripted end-to-end tests, benchmarks and picture tools share. Source it:
#   . "$(dirname "$0")/<...>/tests/support/shellkit.sh"
# A script that polls a screen may define waitdump, called when a wait runs out, to show it.

failures=0
current=""
fail() { echo "FAIL [$current]: $*"; failures=$((failures + 1)); }
pass() { echo "ok   [$current]"; }

# waitfor <what> <timeout seconds, whole or not (2, 0.5)> <command...>: polls every 0.1 s until
# the command succeeds; a failure, and 1, when the time runs out. Timed by the clock's
# microseconds: whole seconds ($SECONDS) would give up anywhere in the last second.
waitfor() {
    local what=$1 whole=${2%.*} fraction=
    [[ $2 == *.* ]] && fraction=${2#*.}
    fraction=${fraction}000000
    local end=$((${EPOCHREALTIME//[!0-9]/} + whole * 1000000 + 10#${fraction:0:6}))
    shift 2
    until "$@" >/dev/null 2>&1; do
        if ((${EPOCHREALTIME//[!0-9]/} >= end)); then
            fail "timed out waiting for $what"
            if declare -F waitdump >/dev/null; then waitdump; fi
            return 1
        fi
        sleep 0.1
    done
}

# cputicks <pid>: the user and system time the process has used so far, in clock ticks;
# nothing (and a failure) once it is gone.
cputicks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }

# One word record as the editor leaves its fields: the word and two colour numbers, each ended
# by 00h, the word's field filled with blanks.
wordrecord() {
    local word=$1 shadow=$2 fg=$3
    printf '%s\0' "$word"
    printf '%*s' $((15 - ${#word})) ''
    printf '\0%s\0' "$shadow"
    [ ${#shadow} -lt 2 ] && printf '\0'
    printf '%s\0' "$fg"
    [ ${#fg} -lt 2 ] && printf '\0'
    return 0
}

# casefolder <name> [<word> <shadow> <foreground>]...: the case named (current) and a folder of
# its own under work (dir), holding a list of those words, ended by 1Ah.
casefolder() {
    current=$1
    dir="$work/$1"
    shift
    mkdir -p "$dir"
    { while [ $# -ge 3 ]; do wordrecord "$1" "$2" "$3"; shift 3; done; printf '\032'; } >"$dir/WORD.DAT"
}

# privatexvfb <folder> <WxHxD>: an X server of its own on a display number it picks itself
# (so runs side by side never share one), its pid in xvfb, DISPLAY exported and
# WAYLAND_DISPLAY unset. 1 when it did not start within 10 s. It does not reset when its last
# client leaves: a program starting between two cases would find no server for that moment.
privatexvfb() {
    Xvfb -displayfd 5 -screen 0 "$2" -nolisten tcp -noreset 5>"$1/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(head -1 "$1/display")"
    unset WAYLAND_DISPLAY
}
