#!/usr/bin/env bash
# Builds the benchmarks and prints the tables of docs/benchmarks.md: the
# level-frame program under a private X server with 4 raster threads and
# with 1 (each level beside the one-quad floor and the bare clear and swap),
# each quiet and then busy (beside one busy thread per core, BENCH_BUSY),
# the start-up against a bare window quiet and busy, then the mixer, codec
# and math benchmarks (medians of repeated, interleaved runs). Takes a few
# minutes; never run by ctest.
#   scripts/bench-tables.sh [levels]
# "levels" stops after the level tables. RASTER_THREADS lists the
# LP_NUM_THREADS values to run (default "4 1"; 0 rasterises in the drawing
# thread itself), LOADS the loads (default "quiet busy"). BENCH_FLUSHES=cycle
# adds each level's table of the mid-frame flush forms.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_BENCH=ON >/dev/null
cmake --build build -j "${JOBS:-4}" --target bench_level_frames bench_startup bench_mixer bench_sound_codecs \
  bench_math3d bench_lzss placeholder_data Bramblet2 >/dev/null

XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
DISPLAY_FIFO=$(mktemp -u)
mkfifo "$DISPLAY_FIFO"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$DISPLAY_FIFO" >/dev/null 2>&1 &
XVFB_PID=$!
read -r -t 30 DISPLAY_NUM < "$DISPLAY_FIFO"
rm -f "$DISPLAY_FIFO"
export DISPLAY=":$DISPLAY_NUM" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# The busy load: one busy thread per core, started by the benchmark itself.
busy_for() { if [ "$1" = busy ]; then echo cores; fi; }
for threads in ${RASTER_THREADS:-4 1}; do
  for load in ${LOADS:-quiet busy}; do
    echo "## Levels, LP_NUM_THREADS=$threads, $load, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    BENCH_BUSY=$(busy_for "$load") LP_NUM_THREADS=$threads build/bench/bench_level_frames build/Data 600
    echo
  done
done
[ "${1:-}" = levels ] && exit 0
for load in ${LOADS:-quiet busy}; do
  echo "## Start-up, $load, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  BENCH_BUSY=$(busy_for "$load") build/bench/bench_startup build/Bramblet2
  echo
done
aggregate=(--benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
           --benchmark_report_aggregates_only=true)
echo "## Mixer"
build/bench/bench_mixer --benchmark_filter=60s "${aggregate[@]}" 2>/dev/null | grep median
echo "## Codecs"
build/bench/bench_sound_codecs "${aggregate[@]}" 2>/dev/null | grep median
echo "## Math"
build/bench/bench_math3d "${aggregate[@]}" 2>/dev/null | grep median
echo "## LZSS"
build/bench/bench_lzss --benchmark_filter=Level "${aggregate[@]}" 2>/dev/null | grep median
