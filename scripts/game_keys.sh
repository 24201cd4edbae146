# Sourced by the scripts that play the real game with real keys under an X
# server (DISPLAY set by the caller): start it, reach a level from the main
# menu's hidden level keys, take pictures of its window, end it.
# The caller sets GAME (the executable) and calls open_game_session, which
# makes the scratch folder WORK, starts the X server (or uses SHOT_DISPLAY,
# one already running) and ends the game, the server and the folder on exit.

GAME_PID=""
WINDOW=""
XVFB_PID=""
WORK=""
LEVEL_NAMES=(garden sidewalk doghair plumbing playroom closet gutter garbage balsa park)
# The keypad key that starts each level from the main menu's Play.
LEVEL_KEYS=(KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9 KP_0)

close_game_session() {
  stop_game
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  if [ -n "$WORK" ]; then rm -rf "$WORK" || true; fi
}

# open_game_session [WxH of the X server it starts, default 1920x1080]
open_game_session() {
  WORK=$(mktemp -d)
  trap close_game_session EXIT
  if [ -n "${SHOT_DISPLAY:-}" ]; then
    export DISPLAY="$SHOT_DISPLAY"
  else
    source scripts/private_x.sh
    start_private_x "${1:-1920x1080}"
  fi
  export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
}

# A key held long enough for the game to see it in a frame or two.
press() { xdotool keydown "$1"; sleep "${2:-0.25}"; xdotool keyup "$1"; }

# Starts the game with a fresh preferences folder and waits for its window,
# placed at the top left at 1280 x 720. Its stderr (with the counts line
# every half second) goes to $WORK/game.log.
start_game() {
  rm -rf "$WORK/config"
  (cd "$(dirname "$GAME")" && XDG_CONFIG_HOME="$WORK/config" BRAMBLET2_COUNTS_EVERY=0.5 exec "$GAME") \
    >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  WINDOW=""
  for _ in $(seq 1 300); do
    WINDOW=$(timeout 5 xdotool search --pid "$GAME_PID" --name '^Bramblet 2 ' 2>/dev/null | head -1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.2
  done
  if [ -z "$WINDOW" ]; then
    echo "the game window did not appear" >&2
    cat "$WORK/game.log" >&2
    return 1
  fi
  # The same 16:9 picture on any screen.
  xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" 1280 720
  sleep 3
}

# Past the splash and the title to the main menu.
to_main_menu() {
  press Return  # the splash (it also ends by itself after 8 s)
  sleep 3
  press Return  # the title
  sleep 6
}

# From the main menu: Play with the level's keypad key held, then past its intro.
start_level() {
  xdotool keydown "${LEVEL_KEYS[$1]}"
  sleep 0.2
  press Return
  xdotool keyup "${LEVEL_KEYS[$1]}"
  sleep 5
  press Return  # the intro
  sleep 7
}

# The last counts line's field, e.g. counts_field heading.
counts_field() {
  grep '^counts ' "$WORK/game.log" | tail -1 | tr ' ' '\n' | sed -n "s/^$1=//p"
}

shot() { timeout 20 import -window "$WINDOW" "$1"; }

# Mean brightness of a picture, 0..255 (grey as ImageMagick weighs it).
mean_brightness() { convert "$1" -colorspace Gray -format '%[fx:mean*255]' info: | xargs printf '%.1f'; }

# How far apart the greys of a picture's play area lie: their standard
# deviation on a 0..1 scale, over the middle of the window (the HUD's panels
# along the edges left out). Below about 0.1 shapes are hard to tell apart.
grey_spread() {
  convert "$1" -colorspace Gray -gravity center -crop 80%x70%+0+0 +repage \
    -format '%[fx:standard_deviation]' info: | xargs printf '%.3f'
}

stop_game() {
  # The game may still be writing its preferences: let it end before its
  # folder goes.
  if [ -n "$GAME_PID" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  GAME_PID=""
}
