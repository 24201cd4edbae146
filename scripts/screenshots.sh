#!/usr/bin/env bash
# Plays the real game under a private X server with real keys and writes
# PNG screenshots of what a player sees: the main menu, the garden level and
# its pause menu.
#   scripts/screenshots.sh [output folder]     (default: docs)
# SHOT_DISPLAY uses an X server already running instead of starting one;
# GAME names the game executable (default: build/Bramblet2).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-docs}")
GAME=$(realpath "${GAME:-build/Bramblet2}")
mkdir -p "$OUT"

XVFB_PID=""
GAME_PID=""
WORK=$(mktemp -d)
cleanup() {
  # The game may still be writing its preferences: let it end before the
  # folder goes.
  if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; wait "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK" || true
}
trap cleanup EXIT

if [ -n "${SHOT_DISPLAY:-}" ]; then
  export DISPLAY="$SHOT_DISPLAY"
else
  source scripts/private_x.sh
  start_private_x 1920x1080
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME="$WORK/config"

(cd "$(dirname "$GAME")" && exec "$GAME") >"$WORK/game.log" 2>&1 &
GAME_PID=$!
WINDOW=""
for _ in $(seq 1 300); do
  WINDOW=$(timeout 5 xdotool search --pid "$GAME_PID" --name '^Bramblet 2 ' 2>/dev/null | head -1 || true)
  [ -n "$WINDOW" ] && break
  sleep 0.2
done
if [ -z "$WINDOW" ]; then
  echo "screenshots: the game window did not appear" >&2
  cat "$WORK/game.log" >&2
  exit 1
fi

# A key held long enough for the game to see it in a frame or two.
press() { xdotool keydown "$1"; sleep "${2:-0.25}"; xdotool keyup "$1"; }
shot() { timeout 20 import -window "$WINDOW" "$OUT/$1"; }

# The same 16:9 picture on any screen.
xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" 1280 720
sleep 3
press Return          # skip the splash (it also ends by itself after 8 s)
sleep 3
press Return          # skip the title
sleep 6
shot main-menu.png
press Return          # Play
sleep 4
press Return          # skip the garden's intro
sleep 5
press Up 1.5          # a few steps into the garden
sleep 1
shot garden.png
press Escape          # pause
sleep 1.5
shot pause-menu.png
echo "screenshots: wrote main-menu.png, garden.png and pause-menu.png to $OUT"
