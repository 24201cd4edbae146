#!/usr/bin/env bash
# Plays each level with real keys under a private X server and prints the
# mean screen brightness (0..255) of seven views of it: the start, a few steps
# ahead, and turned a quarter, a half and three quarters round by walking
# left, then with the camera swung, and from the high camera (camera mode 2);
# the tunnel rides are taken at seven moments of the ride instead. Under each
# level's row a second one gives the spread of grey of the same views
# (grey_spread: its standard deviation, 0..1, over the play area), which
# tells whether shapes can be read at all. The pictures are kept in the
# output folder.
#   scripts/level-brightness.sh [output folder] [level numbers 0-9...]
# GAME names the game executable (default: build/Bramblet2).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-build/level-brightness}")
shift || true
LEVELS=("$@")
[ ${#LEVELS[@]} -eq 0 ] && LEVELS=(0 1 2 3 4 5 6 7 8 9)
GAME=$(realpath "${GAME:-build/Bramblet2}")
mkdir -p "$OUT"

source scripts/game_keys.sh
open_game_session 1280x1024

# The view's picture and its brightness, with where the hero stands.
view() {
  local file="$OUT/$(printf 'level-%02d-%s' $(($1 + 1)) "${LEVEL_NAMES[$1]}")-$2.png"
  shot "$file"
  VALUES+=("$(mean_brightness "$file")")
  SPREADS+=("$(grey_spread "$file")")
  PLACES+=("$2:x=$(counts_field x),z=$(counts_field z),h=$(counts_field heading)")
}

printf '%-9s %6s %6s %6s %6s %6s %6s %6s | %6s %6s\n' level start ahead left back right camera high min mean
for level in "${LEVELS[@]}"; do
  VALUES=()
  SPREADS=()
  PLACES=()
  start_game
  to_main_menu
  start_level "$level"
  view "$level" start
  if [ "$level" = 3 ] || [ "$level" = 6 ]; then
    for name in ahead left back right camera high; do
      sleep 1.5
      view "$level" "$name"
    done
  else
    press Up 1.0; sleep 1; view "$level" ahead
    press Left 1.2; sleep 1.5; view "$level" left
    press Left 1.2; sleep 1.5; view "$level" back
    press Left 1.2; sleep 1.5; view "$level" right
    press comma 1.0; sleep 1; view "$level" camera
    press Return; sleep 0.5; press Return; sleep 1.5; view "$level" high
  fi
  stop_game
  summary=$(printf '%s\n' "${VALUES[@]}" | awk '{s+=$1; if(NR==1||$1<m)m=$1} END{printf "%6.1f %6.1f", m, s/NR}')
  printf '%-9s %6s %6s %6s %6s %6s %6s %6s | %s\n' "${LEVEL_NAMES[$level]}" "${VALUES[@]}" "$summary"
  spread=$(printf '%s\n' "${SPREADS[@]}" | awk '{s+=$1; if(NR==1||$1<m)m=$1} END{printf "%6.3f %6.3f", m, s/NR}')
  printf '%-9s %6s %6s %6s %6s %6s %6s %6s | %s\n' "  grey sd" "${SPREADS[@]}" "$spread"
  printf '%s\n' "${PLACES[*]}" >>"$OUT/places.txt"
done
