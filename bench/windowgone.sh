#!/usr/bin/env bash
# How soon the window's program ends once its desktop goes away under it, on a private X server
# (Xvfb) for each run: the server ends (SIGTERM), the server is killed (SIGKILL), the window's
# client is killed (xdotool windowkill), the window is destroyed (xdotool windowclose). Each way
# is run N times (default 15) while the show draws; each run gives its status, the time from
# the blow to the program's end, and whether standard error said so in one line.
#   bench/windowgone.sh <build> [runs]
set -uo pipefail
build=${1:-build}
runs=${2:-15}
program="$(cd "$build/bin" 2>/dev/null && pwd)/wordshow"
if [ ! -x "$program" ] || [ ! -f "$build/share/WORD.DAT" ] || ! command -v Xvfb >/dev/null ||
   ! command -v xdotool >/dev/null; then
  echo "windowgone bench skipped: needs $build/bin/wordshow, Xvfb and xdotool"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/share/WORD.DAT" "$work/"

# One run: prints "status milliseconds lines-on-stderr".
once() {
  local how=$1 fifo="$work/displayfd" server number p w t0 t1 status
  rm -f "$fifo"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  server=$!
  read -r number <"$fifo"
  (cd "$work" && exec env DISPLAY=":$number" WORDSHOW_DISPLAY=window "$program" >"$work/out" 2>"$work/err") &
  p=$!
  w=$(DISPLAY=":$number" timeout 15 xdotool search --sync --onlyvisible --pid "$p" 2>/dev/null | head -1)
  # The show under way: a second page drawn since the window was found.
  sleep 0.5
  t0=$(date +%s%N)
  case $how in
    term) kill -TERM "$server" ;;
    kill) kill -KILL "$server" ;;
    windowkill) DISPLAY=":$number" xdotool windowkill "$w" ;;
    windowclose) DISPLAY=":$number" xdotool windowclose "$w" ;;
  esac
  ( sleep 10; kill -KILL "$p" ) >/dev/null 2>&1 &
  local guard=$!
  wait "$p"; status=$?
  t1=$(date +%s%N)
  kill "$guard" 2>/dev/null; wait "$guard" 2>/dev/null
  kill -TERM "$server" 2>/dev/null; wait "$server" 2>/dev/null
  echo "$status $(( (t1 - t0) / 1000000 )) $(wc -l <"$work/err")"
}

for how in term kill windowkill windowclose; do
  results=()
  for _ in $(seq "$runs"); do results+=("$(once "$how")"); done
  sorted=$(printf '%s\n' "${results[@]}" | sort -k2,2n)
  printf '%s\n' "$sorted" | awk -v how="$how" '
    { status[$1]++; ms[NR] = $2; lines[$3]++ }
    END {
      s = ""; for (k in status) s = s k "x" status[k] " "
      l = ""; for (k in lines) l = l k "x" lines[k] " "
      printf "%-12s %d runs  status %s  stderr lines %s  ms to end: min %d median %d max %d\n",
             how, NR, s, l, ms[1], ms[int((NR + 1) / 2)], ms[NR]
    }'
done
