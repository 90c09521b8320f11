#!/usr/bin/env bash
# oddword as whole processes, in two parts.
# 1. Against fortune, in the same run: oddword starts through faketime at hundredths .07, so it
#    takes the first reading and never waits for the clock; fortune is timed under the same
#    faketime (like with like) and bare, for reference. Goal: oddword at most half of
#    fortune's time.
# 2. Processor time (user + system) of a run at each phase of the clock, where a run may wait
#    up to 0.65 s for the next second, and on a clock that stands still (given up after about
#    1.5 s). /bin/true under the same faketime is the cost of starting a process there. Goal:
#    a few milliseconds whatever the phase, as a run sleeps while it waits.
set -euo pipefail
build=${1:-build}
runs=${RUNS:-300}
phaseruns=${PHASERUNS:-10}
oddword=$build/bin/oddword
fortune=/usr/games/fortune
clock='@2026-01-05 13:45:02.07'

for need in "$oddword" "$fortune"; do
  [ -x "$need" ] || { echo "oddword.sh: $need is missing" >&2; exit 1; }
done
command -v faketime >/dev/null || { echo "oddword.sh: faketime is missing" >&2; exit 1; }

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 20 --runs "$runs" \
    -n oddword "faketime -f '$clock' $oddword" \
    -n fortune "faketime -f '$clock' $fortune" \
    -n fortune-bare "$fortune"
else
  # Mean wall time of one run in microseconds: "$@" started $runs times, output thrown away.
  meanus() {
    for ((i = 0; i < 20; i++)); do "$@" >/dev/null; done
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
    end=$(date +%s%N)
    echo $(((end - start) / runs / 1000))
  }

  odd=$(meanus faketime -f "$clock" "$oddword")
  fort=$(meanus faketime -f "$clock" "$fortune")
  bare=$(meanus "$fortune")
  echo "runs each:                 $runs"
  echo "oddword under faketime:    $odd us"
  echo "fortune under faketime:    $fort us"
  echo "fortune bare (reference):  $bare us"
  awk -v o="$odd" -v f="$fort" 'BEGIN {
    r = o / f
    printf "oddword / fortune:         %.2f (goal at most 0.50): %s\n", r, (r <= 0.5 ? "met" : "not met")
  }'
fi

# Mean processor and wall milliseconds of one run of "$@" under faketime -f "$1", over
# $phaseruns runs; faketime's own start is included.
perrun() {
  local fakeclock=$1 out real user sys
  shift
  out=$( { TIMEFORMAT='%3R %3U %3S'; time (for ((i = 0; i < phaseruns; i++)); do
      faketime -f "$fakeclock" "$@" >/dev/null; done); } 2>&1)
  read -r real user sys <<<"$out"
  awk -v r="$real" -v u="$user" -v s="$sys" -v n="$phaseruns" \
    'BEGIN { printf "%9.1f %9.1f", (u + s) * 1000 / n, r * 1000 / n }'
}

echo
echo "processor time per run across clock phases, $phaseruns runs each (ms)"
printf "%-22s %9s %9s %9s\n" "clock" "cpu" "wall" "true cpu"
worst=0
for phase in 00 20 34 35 50 65 80 95 99 still; do
  if [ "$phase" = still ]; then
    fakeclock='2026-01-05 13:45:02.50' label='.50, standing still'
  else
    fakeclock="@2026-01-05 13:45:02.$phase" label=".$phase, running"
  fi
  read -r cpu wall <<<"$(perrun "$fakeclock" "$oddword")"
  read -r truecpu _ <<<"$(perrun "$fakeclock" /bin/true)"
  printf "%-22s %9s %9s %9s\n" "$label" "$cpu" "$wall" "$truecpu"
  worst=$(awk -v a="$worst" -v b="$cpu" 'BEGIN { print (b > a ? b : a) }')
done
awk -v w="$worst" 'BEGIN {
  printf "most processor time of a run: %.1f ms (goal at most 10): %s\n", w, (w <= 10 ? "met" : "not met")
}'
