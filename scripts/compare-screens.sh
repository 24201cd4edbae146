#!/usr/bin/env bash
# Takes the start of every level with two game executables and compares the
# pictures pixel for pixel: per level the pixels that differ and the largest
# difference in one channel, and a difference image (B's changes in red over
# A in grey).
#   scripts/compare-screens.sh <game A> <game B> <output folder>
# Two runs of the same game never give quite the same picture (the random
# seed comes from the clock, animation and frame times from the wall clock,
# and the shots from sleeps), so A is shot twice and each level's A/A
# difference is printed beside the A/B one as its noise.
# Each executable reads the Data folder beside it. The runs go one after the
# other (PARALLEL=1 runs the three at once, each on its own X server);
# SHOT_LEVELS picks levels as in scripts/screenshots.sh.
# Writes <output folder>/A-1, A-2, B (the pictures), diff (A against B) and
# compare.md (the table). Exits 1 if a level's picture is missing.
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
# the three runs from taking the whole machine.
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"

shoot() { GAME="$1" scripts/screenshots.sh "$OUT/$2" levels >"$OUT/$2.log" 2>&1; }

if [ "${PARALLEL:-0}" = 1 ]; then
  shoot "$GAME_A" A-1 & a1=$!
  shoot "$GAME_A" A-2 & a2=$!
  shoot "$GAME_B" B & b=$!
  status=0
  for pid in $a1 $a2 $b; do wait "$pid" || status=1; done
  [ "$status" = 0 ] || { echo "a screenshot run failed; see $OUT/*.log" >&2; exit 1; }
else
  shoot "$GAME_A" A-1
  shoot "$GAME_A" A-2
  shoot "$GAME_B" B
fi

{
  echo "A: $GAME_A"
  echo "B: $GAME_B"
  echo
  python3 scripts/compare_screens.py "$OUT/A-1" "$OUT/A-2" "$OUT/B" "$OUT/diff"
} | tee "$OUT/compare.md"
