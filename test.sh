#!/usr/bin/env bash
# Builds everything and runs every test headless: the normal build, then the
# unit tests and fuzz targets again under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

JOBS=${JOBS:-$(nproc)}
export SDL_AUDIODRIVER=dummy
# Only X: when a connection fails, SDL would quietly try its other video
# drivers (and leave behind what the unloaded ones allocated), so a test that
# lost the server would pass on the wrong one.
export SDL_VIDEODRIVER=x11

# A private X server for the window and OpenGL tests.
XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
source scripts/private_x.sh
start_private_x 1280x1024
export LIBGL_ALWAYS_SOFTWARE=1

echo "== normal build =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS"
# A failed test runs once more: the tests that drive the real game under a
# private X server, and LeakSanitizer's thread tracer at exit, fail now and
# then on a fully loaded machine. A real fault fails both times.
RETRY="--repeat until-pass:2"
ctest --test-dir build -j "$JOBS" --output-on-failure --timeout 180 $RETRY

echo "== sanitizer build =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGAME_SANITIZE=ON -DGAME_FUZZ=ON -DGAME_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
  ctest --test-dir build-asan -j "$JOBS" --output-on-failure --timeout 300 -LE no_asan $RETRY
