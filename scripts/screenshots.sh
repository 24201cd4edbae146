#!/usr/bin/env bash
# Plays the real game under a private X server with real keys and writes
# PNG screenshots of what a player sees: the main menu, the garden level and
# its pause menu, the start of every level (level-01-garden.png to
# level-10-park.png, each reached by its keypad key from the main menu), and
# the garden with its map on the HUD (garden-map.png; the map is handed over
# by the hidden cheat keys, as finding its power-up takes a long walk).
#   scripts/screenshots.sh [output folder] [menus | levels | all]
# (default: docs, all; "menus" stops after the pause menu, "levels" takes
# only the levels and the map).
# SHOT_DISPLAY uses an X server already running instead of starting one;
# GAME names the game executable (default: build/Bramblet2); SHOT_LEVELS
# lists the level numbers to take (default: 0 to 9).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-docs}")
SET="${2:-all}"
GAME=$(realpath "${GAME:-build/Bramblet2}")
mkdir -p "$OUT"

source scripts/game_keys.sh
open_game_session

if [ "$SET" != levels ]; then
  start_game
  to_main_menu
  shot "$OUT/main-menu.png"
  press Return          # Play
  sleep 4
  press Return          # skip the garden's intro
  sleep 5
  press Up 1.5          # a few steps into the garden
  sleep 1
  shot "$OUT/garden.png"
  press Escape          # pause
  sleep 1.5
  shot "$OUT/pause-menu.png"
  stop_game
  echo "screenshots: wrote main-menu.png, garden.png and pause-menu.png to $OUT"
fi
[ "$SET" = menus ] && exit 0

for level in ${SHOT_LEVELS:-0 1 2 3 4 5 6 7 8 9}; do
  start_game
  to_main_menu
  start_level "$level"
  shot "$OUT/$(printf 'level-%02d-%s' $((level + 1)) "${LEVEL_NAMES[$level]}").png"
  if [ "$level" = 0 ]; then
    xdotool keydown F9 keydown F10
    sleep 0.3
    xdotool keyup F10 keyup F9
    sleep 1
    shot "$OUT/garden-map.png"
  fi
  stop_game
done
echo "screenshots: wrote the level starts (levels ${SHOT_LEVELS:-0 to 9}) to $OUT"
