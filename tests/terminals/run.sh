#!/usr/bin/env bash
# The show as a new user meets it in the terminals people use: each one that is installed runs
# the show on the demo words at about 80 x 25 cells, on a private X server (foot on a headless
# sway). For each it checks the way the page is drawn (cells, sixel or the image protocol)
# against the one that terminal should get, that tesseract reads the words in some of fifteen
# screenshots, that a key brings the command keys screen and that ESC ends the show with
# status 0 and the terminal's modes as they were, the terminal usable after it. A terminal that
# is not installed or cannot start is skipped with the reason. Prints a table; keeps the
# screenshots in the output folder.
# Usage: tests/terminals/run.sh [build directory, default build] [output folder]
# TERMINALS names the ones to run (default all below); `make terminals` installs them first.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$repo/tests/support/shellkit.sh"

build=$(cd "${1:-$repo/build}" && pwd)
export WORDSHOW_BIN=$build/bin
out=${2:-$build/terminals}
mkdir -p "$out"
[ -s "$build/share/WORD.DAT" ] || { echo "FAIL: $build/share/WORD.DAT (the demo list) is missing"; exit 1; }
command -v tesseract >/dev/null || { echo "SKIP: tesseract is not installed"; exit 77; }

xvfbsize=1280x800x24
. "$repo/tests/support/xtermkit.sh"

# Each terminal and the way it should draw the page.
read -r -a names <<<"${TERMINALS:-xterm xterm-vt340 alacritty urxvt st zutty xfce4-terminal mlterm foot kitty konsole xterm.js}"
declare -A expected=(
    [xterm]=cells [xterm-vt340]=sixel [alacritty]=cells [urxvt]=cells [st]=cells [zutty]=cells
    [xfce4-terminal]=cells [mlterm]=sixel [foot]=sixel [kitty]=protocol [konsole]=protocol
    [xterm.js]=sixel
)
declare -A program=(
    [xterm]=xterm [xterm-vt340]=xterm [alacritty]=alacritty [urxvt]=urxvt [st]=st [zutty]=zutty
    [xfce4-terminal]=xfce4-terminal [mlterm]=mlterm [foot]=foot [kitty]=kitty [konsole]=konsole
    [xterm.js]=chromium
)
# xterm.js and its image add-on, from npm (make terminals installs them there).
xtermjs=$build/xtermjs

# A user's own session: a UTF-8 locale, a home and a session bus of the suite's own, and
# nothing that tells the show of another terminal or a multiplexer.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$work/home XDG_RUNTIME_DIR=$work/run
unset COLORTERM TERM_PROGRAM TERM_PROGRAM_VERSION TMUX STY VTE_VERSION KONSOLE_VERSION \
    KITTY_WINDOW_ID WEZTERM_PANE WORDSHOW_PIXELS WORDSHOW_CELLS WORDSHOW_DISPLAY
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1
busaddress=""
if command -v dbus-launch >/dev/null; then
    eval "$(dbus-launch --sh-syntax)" && busaddress=$DBUS_SESSION_BUS_PID
fi
sway="" swayrun=""
stopall() {
    [ -n "$sway" ] && kill "$sway" 2>/dev/null
    [ -n "$swayrun" ] && rm -rf "$swayrun"
    [ -n "$busaddress" ] && kill "$busaddress" 2>/dev/null
    cleanup
}
trap stopall EXIT

mapfile -t demowords < <(grep -v '^#' "$repo/wordshow/demo/words.txt" | cut -d' ' -f3-)

# --- the headless sway foot runs under: its own runtime folder, windows floating at the size
# they ask for, screenshots by grim and keys by wtype.
startsway() {
    command -v sway >/dev/null && command -v grim >/dev/null && command -v wtype >/dev/null ||
        { why="sway, grim or wtype is not installed"; return 1; }
    # Its own folder outside work, which only the suite's user may enter.
    swayrun=$(mktemp -d)
    local run=$swayrun
    printf '%s\n' 'output HEADLESS-1 mode 1280x800' 'xwayland disable' 'default_border none' \
        'for_window [app_id=".*"] floating enable' >"$run/config"
    # sway will not run as root: then it runs as nobody, in a folder of nobody's.
    local as=()
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$run"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    "${as[@]}" env HOME="$run" XDG_RUNTIME_DIR="$run" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 sway -c "$run/config" >"$run/log" 2>&1 &
    sway=$!
    for _ in $(seq 100); do
        socket=$(cd "$run" && ls wayland-[0-9] 2>/dev/null | head -1)
        [ -n "$socket" ] && XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$socket grim "$work/probe.png" 2>/dev/null && return 0
        sleep 0.1
    done
    why="sway did not start: $(tail -c 300 "$run/log" | tr '\n' ' ')"
    return 1
}
onsway() { XDG_RUNTIME_DIR=$swayrun WAYLAND_DISPLAY=$socket "$@"; }

# --- one terminal: started on run.sh, its pid in term, what it says in terminal.log.
launch() {
    local log=$dir/terminal.log
    case $1 in
    xterm) xterm -geometry 80x25+0+0 -e bash "$dir/run.sh" >"$log" 2>&1 & ;;
    xterm-vt340) xterm -ti vt340 -geometry 80x25+0+0 -e bash "$dir/run.sh" >"$log" 2>&1 & ;;
    alacritty)
        alacritty -o window.dimensions.columns=80 -o window.dimensions.lines=25 \
            -e bash "$dir/run.sh" >"$log" 2>&1 &
        ;;
    urxvt) urxvt -geometry 80x25+0+0 -e bash "$dir/run.sh" >"$log" 2>&1 & ;;
    st) st -g 80x25+0+0 -e bash "$dir/run.sh" >"$log" 2>&1 & ;;
    zutty) zutty -geometry 80x25 -e bash "$dir/run.sh" >"$log" 2>&1 & ;;
    xfce4-terminal)
        xfce4-terminal --disable-server --geometry 80x25+0+0 -x bash "$dir/run.sh" >"$log" 2>&1 &
        ;;
    mlterm) mlterm -g 80x25+0+0 -e bash "$dir/run.sh" >"$log" 2>&1 & ;;
    kitty)
        kitty -o initial_window_width=80c -o initial_window_height=25c -o remember_window_size=no \
            bash "$dir/run.sh" >"$log" 2>&1 &
        ;;
    konsole)
        konsole --nofork --hide-menubar --hide-tabbar -p TerminalColumns=80 -p TerminalRows=25 \
            -e bash "$dir/run.sh" >"$log" 2>&1 &
        ;;
    foot) onsway foot -W 80x25 bash "$dir/run.sh" >"$log" 2>&1 & ;;
    xterm.js)
        mkfifo "$dir/requests" "$dir/answers"
        python3 "$repo/tests/terminals/xtermjs/xtermjs.py" "$dir/run.sh" "$xtermjs" \
            "$dir/requests" "$dir/answers" >"$log" 2>&1 &
        ;;
    esac
    term=$!
}

# ask <request>: xterm.js's page asked for a screenshot or a key, and its answer awaited.
ask() {
    local answer=""
    timeout 30 bash -c 'echo "$1" >"$2"' _ "$*" "$dir/requests" &&
        read -r -t 30 answer <>"$dir/answers" && [ "$answer" = ok ]
}

# The terminal's window on the X server, once it is mapped.
window() { xdotool search --onlyvisible --pid "$term" 2>/dev/null | tail -1; }
# snap <png>: the terminal as it is on view.
snap() {
    if [ "$name" = xterm.js ]; then
        ask shot "$1"
        return
    fi
    if [ "$name" = foot ]; then
        # The whole desktop, then the desktop's plain background round the window cut off.
        onsway grim "$1" 2>/dev/null && $convert "$1" -trim +repage "$1" 2>/dev/null
        return
    fi
    local wid
    wid=$(window) && [ -n "$wid" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)" || return 1
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1" 2>/dev/null
}
press() {
    if [ "$name" = xterm.js ]; then
        ask key "$1"
    elif [ "$name" = foot ]; then
        # A key sent at once after wtype's keyboard appears, or just before it goes, may be
        # lost: it waits a moment either side.
        case $1 in Escape) onsway wtype -s 300 -k Escape -s 300 ;; *) onsway wtype -s 300 "$1" -s 300 ;; esac
    else
        # Typed as at the keyboard (several terminals refuse keys sent to their window), the
        # pointer over the window for the focus.
        xdotool mousemove 20 20 key "$1" 2>/dev/null
    fi
}
# What tesseract reads in a screenshot, on one line in lower case: the whole of it as
# scattered text, and the top of it (where the show's words grow) as one line and as
# scattered text, light on dark turned dark on light, also blurred (as a reader made for print
# makes out blocky cells better when their steps are softened), as scattered text and as one
# line. One reading alone misses words the others get.
readings=(
    # part  enlarged  blur  tesseract's page layout (11 scattered text, 7 one line)
    "whole 200% 0 11"
    "top 200% 0 7"
    "top 300% 0 11"
    "top 300% 5 11"
    "top 200% 3 7"
)
readshot() {
    local reading part size blur layout look
    for reading in "${readings[@]}"; do
        read -r part size blur layout <<<"$reading"
        look=(-colorspace gray)
        [ "$part" = top ] && look=(-gravity north -crop 100%x45%+0+0 +repage -colorspace gray -negate)
        look+=(-resize "$size")
        [ "$blur" = 0 ] || look+=(-blur "0x$blur")
        $convert "$1" "${look[@]}" "$1.ocr.png" 2>/dev/null &&
            tesseract "$1.ocr.png" - --psm "$layout" 2>/dev/null
    done | tr 'A-Z\n' 'a-z '
}
# The demo words in a reading (the last, of several words, by its first).
wordsin() {
    local w found=""
    for w in "${demowords[@]}"; do
        w=${w%% *}
        grep -qiw -- "$w" <<<"$1" && found+="${found:+,}$w"
    done
    echo "$found"
}
# readsnap <name> <words>: a screenshot in which the reader finds the words, kept under the name.
readsnap() {
    snap "$dir/now.png" && cp "$dir/now.png" "$out/$name-$1.png" && grep -q "$2" <<<"$(readshot "$dir/now.png")"
}

# The results table, a row a terminal as it is done, printed at the end.
printf '%s\n' "terminal | mode it gets | words read in 15 shots | words | result" "---|---|---|---|---" \
    >"$out/table"
skips=()
for name in "${names[@]}"; do
    why=""
    if [ "$name" = xterm.js ] && [ ! -d "$xtermjs/node_modules/@xterm/addon-image" ]; then
        skips+=("$name: its npm packages are not in $xtermjs (make terminals installs them)")
        continue
    fi
    command -v "${program[$name]}" >/dev/null || { skips+=("$name: ${program[$name]} is not installed"); continue; }
    if [ "$name" = foot ] && [ -z "$sway" ] && ! startsway; then
        skips+=("$name: $why")
        continue
    fi
    before=$failures
    casefolder "$name"
    cp "$build/share/WORD.DAT" "$dir/WORD.DAT"
    showcolorterm="" showafter='echo "The show has ended."; sleep 600' showscript
    launch "$name"
    if ! waitfor "the show to start" 60 exists "$dir/typescript" ||
        ! waitfor "the terminal on view" 30 snap "$dir/first.png"; then
        failures=$before
        skips+=("$name: did not start: $(tail -c 300 "$dir/terminal.log" | tr '\n' ' ')")
        kill "$term" 2>/dev/null
        wait "$term" 2>/dev/null
        term=""
        continue
    fi

    # Fifteen screenshots through the first words, then what the reader makes of each.
    for i in $(seq 15); do
        snap "$dir/s$i.png"
        sleep "${TERMINALS_GAP:-0.7}"
    done
    read=0 seen=""
    for i in $(seq 15); do
        got=$(wordsin "$(readshot "$dir/s$i.png")")
        if [ -n "$got" ]; then
            read=$((read + 1))
            seen+=" $got"
        fi
    done
    [ "$read" -gt 0 ] || fail "tesseract read none of the words in 15 screenshots"
    for i in $(seq 15); do cp "$dir/s$i.png" "$out/$name-s$i.png"; done
    cp "$dir/typescript" "$out/$name.typescript"
    mode=cells
    sixels && mode=sixel
    transmissions && mode=protocol
    [ "$mode" = "${expected[$name]}" ] || fail "drawn as $mode, not ${expected[$name]}"

    press a
    waitfor "the command keys screen" 30 readsnap keys "quit the program"
    press Escape
    if waitfor "the show to end" 20 exists "$dir/status"; then
        [ "$(cat "$dir/status")" = 0 ] || fail "the show ended with status $(cat "$dir/status")"
        cmp -s "$dir/stty.before" "$dir/stty.after" || fail "the terminal's modes were not given back"
        waitfor "the terminal usable after the show" 20 readsnap after "the show has ended"
    fi
    kill "$term" 2>/dev/null
    wait "$term" 2>/dev/null
    term=""
    result=ok
    [ $failures = "$before" ] && pass || result=FAIL
    echo "$name | $mode | $read |$seen | $result" >>"$out/table"
done

echo
cat "$out/table"
for s in "${skips[@]}"; do echo "SKIP $s"; done
[ $failures = 0 ]
