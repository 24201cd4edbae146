#!/usr/bin/env bash
# Builds the game with the placeholder data set and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Bramblet2 placeholder_data
exec build/Bramblet2
