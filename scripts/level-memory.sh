#!/usr/bin/env bash
# Peak memory of every level, each in a fresh run of the real game reached
# by real keys (main menu, the level's keypad key, past its intro), read
# from /proc after a few seconds of play: the peak resident size (VmHWM),
# the resident size then (VmRSS) and the heap in use from the counts line.
# Prints a Markdown table with each level's peak against the garden's.
#   scripts/level-memory.sh [levels...]   (default: 0 to 9)
# GAME names the game executable (default: build/Bramblet2); SHOT_DISPLAY
# uses an X server already running instead of starting one.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=$(realpath "${GAME:-build/Bramblet2}")
LEVELS=("$@")
[ ${#LEVELS[@]} -eq 0 ] && LEVELS=(0 1 2 3 4 5 6 7 8 9)

source scripts/game_keys.sh
open_game_session

# A game held up by a message box does not end on TERM: KILL it after 5 s.
end_game() {
  kill "$GAME_PID" 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$GAME_PID" 2>/dev/null || true
  stop_game
}

status_mib() { awk -v k="$1:" '$1 == k { printf "%.1f", $2 / 1024 }' "/proc/$GAME_PID/status"; }

echo "| level | peak MiB (VmHWM) | resident MiB (VmRSS) | heap in use MiB | peak / garden's |"
echo "|---|---|---|---|---|"
garden=""
for level in "${LEVELS[@]}"; do
  start_game
  to_main_menu
  start_level "$level"
  press Up 1.5
  sleep 2
  peak=$(status_mib VmHWM)
  rss=$(status_mib VmRSS)
  heap=$(counts_field heap_kb | awk '{ printf "%.1f", $1 / 1024 }')
  [ "$level" = 0 ] && garden=$peak
  ratio=""
  [ -n "$garden" ] && ratio=$(awk -v p="$peak" -v g="$garden" 'BEGIN { printf "%.2fx", p / g }')
  echo "| $level ${LEVEL_NAMES[$level]} | $peak | $rss | $heap | $ratio |"
  end_game
done
