#!/usr/bin/env bash
# Takes the start of every level (and the garden's map) with two game
# executables and compares the pictures pixel for pixel: per picture the
# pixels that differ and the largest difference in one channel, all of them
# and those outside the noise, and a difference image.
#   scripts/compare-screens.sh <game A> <game B> <output folder>
# Two runs of the same game never give quite the same picture (the random
# seed comes from the clock, animation and frame times from the wall clock,
# and the shots from sleeps), so each game is shot twice: what differs
# between its two runs is its noise, and a change to what is drawn is what
# differs outside the noise of both (scripts/compare_screens.py).
# Each executable reads the Data folder beside it. The runs go one after the
# other (PARALLEL=1 runs the four at once, each on its own X server);
# SHOT_LEVELS picks levels as in scripts/screenshots.sh.
# Writes <output folder>/A-1, A-2, B-1, B-2 (the pictures), diff (A's first
# run against B's) and compare.md (the table). Exits 1 if a picture is
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 3 ]; then
  sed -n '2,/^set -euo/p' "$0" | sed '$d' >&2
  exit 2
fi
GAME_A=$(realpath "$1")
GAME_B=$(realpath "$2")
OUT=$(realpath -m "$3")
mkdir -p "$OUT"
# The picture does not depend on the rasteriser's thread count; four keep
# the runs from taking the whole machine.
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"

shoot() { GAME="$1" scripts/screenshots.sh "$OUT/$2" levels >"$OUT/$2.log" 2>&1; }

RUNS=("$GAME_A" A-1 "$GAME_A" A-2 "$GAME_B" B-1 "$GAME_B" B-2)
if [ "${PARALLEL:-0}" = 1 ]; then
  pids=()
  for i in 0 2 4 6; do
    shoot "${RUNS[$i]}" "${RUNS[$((i + 1))]}" &
    pids+=($!)
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  [ "$status" = 0 ] || { echo "a screenshot run failed; see $OUT/*.log" >&2; exit 1; }
else
  for i in 0 2 4 6; do shoot "${RUNS[$i]}" "${RUNS[$((i + 1))]}"; done
fi

{
  echo "A: $GAME_A"
  echo "B: $GAME_B"
  echo
  python3 scripts/compare_screens.py "$OUT/A-1" "$OUT/A-2" "$OUT/B-1" "$OUT/B-2" "$OUT/diff"
} | tee "$OUT/compare.md"
