#!/usr/bin/env bash
# oddword against fortune, whole processes, in the same run. oddword starts through faketime at
# hundredths .07, so it takes the first reading and never waits for the clock; fortune is timed
# under the same faketime (like with like) and bare, for reference. Goal: oddword at most half
# of fortune's time.
set -euo pipefail
build=${1:-build}
runs=${RUNS:-300}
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
  exit 0
fi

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
