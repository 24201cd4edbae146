#!/usr/bin/env bash
# A long run of the real game under a private X server, held flat: it cycles
# main menu -> a level -> its pause menu -> quit -> main menu with real keys,
# samples the game's memory, open files and its own live counts every 10 s,
# and fails when something grows. Run on demand (ctest runs a 2-minute one):
#   scripts/soak.sh [--levels "0 1 ..."] [--warmup SECONDS] [--growth PERCENT] [--out FOLDER] [DURATION]
# DURATION is minutes, or "<n>m" / "<n>s" (default 30m). The levels are
# visited in turn (default all ten). Memory is compared from the end of the
# warm-up: the first pass through the levels, and at least WARMUP seconds
# (default 2 minutes, half of runs under 6 minutes). Writes soak.csv,
# soak.png, game.log and a screenshot of each phase's first visit (shots/)
# into FOLDER (default <build>/soak).
# GAME names the game executable (default: build/Bramblet2); KEY_HOLD the
# seconds a key is held (long enough for two frames).
set -euo pipefail
cd "$(dirname "$0")/.."
SCRIPTS=$PWD/scripts

DURATION=30m
LEVELS="0 1 2 3 4 5 6 7 8 9"
WARMUP=""
GROWTH=2
OUT=""
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) LEVELS=$2; shift 2 ;;
    --warmup) WARMUP=$2; shift 2 ;;
    --growth) GROWTH=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    -*) echo "soak: unknown option $1" >&2; exit 2 ;;
    *) DURATION=$1; shift ;;
  esac
done
case "$DURATION" in
  *m) SECONDS_TOTAL=$(( ${DURATION%m} * 60 )) ;;
  *s) SECONDS_TOTAL=${DURATION%s} ;;
  *) SECONDS_TOTAL=$(( DURATION * 60 )) ;;
esac
if [ -z "$WARMUP" ]; then
  WARMUP=120
  if [ "$SECONDS_TOTAL" -lt 360 ]; then WARMUP=$(( SECONDS_TOTAL / 2 )); fi
fi
for level in $LEVELS; do
  case "$level" in [0-9]) ;; *) echo "soak: levels are 0-9, not $level" >&2; exit 2 ;; esac
done

GAME=$(realpath "${GAME:-build/Bramblet2}")
OUT=$(realpath -m "${OUT:-$(dirname "$GAME")/soak}")
KEY_HOLD=${KEY_HOLD:-0.25}
SAMPLE_EVERY=10
rm -rf "$OUT/shots"
mkdir -p "$OUT/shots"
CSV=$OUT/soak.csv
LOG=$OUT/game.log

XVFB_PID=""
GAME_PID=""
SAMPLER_PID=""
WORK=$(mktemp -d)
cleanup() {
  if [ -n "$SAMPLER_PID" ]; then kill "$SAMPLER_PID" 2>/dev/null || true; wait "$SAMPLER_PID" 2>/dev/null || true; fi
  if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; wait "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK" || true
}
trap cleanup EXIT

source scripts/private_x.sh
start_private_x 1280x1024
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME="$WORK/config"
export BRAMBLET2_COUNTS_EVERY=1

(cd "$(dirname "$GAME")" && exec "$GAME") >"$LOG" 2>&1 &
GAME_PID=$!
WINDOW=""
for _ in $(seq 1 300); do
  WINDOW=$(timeout 5 xdotool search --pid "$GAME_PID" --name '^Bramblet 2 ' 2>/dev/null | head -1 || true)
  [ -n "$WINDOW" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$WINDOW" ]; then
  echo "soak: the game window did not appear" >&2
  cat "$LOG" >&2
  exit 1
fi
xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" 640 480

START=$(date +%s)
PHASE_FILE=$WORK/phase
echo "start 0" >"$PHASE_FILE"

# One row every SAMPLE_EVERY seconds: the phase the keys have put the game
# in, its resident memory and open descriptors, and the last line of counts
# the game reported (with where the game says it is).
COUNTS_RE='.*ms=([0-9]+) song=(-?[0-9]+) level=(-?[0-9]+) paused=([01]) objects=([0-9]+) sprites=([0-9]+) sounds=([0-9]+) playing=([0-9]+) pointers=([0-9]+).*'
sample_loop() {
  set +e
  echo "seconds,phase,cycle,rss_kb,fds,objects,sprites,sounds,playing,pointers,song,level,paused,game_ms,heap_kb,rss_anon_kb" >"$CSV"
  while kill -0 "$GAME_PID" 2>/dev/null; do
    local now phase cycle rss anon fds line counts heap
    now=$(( $(date +%s) - START ))
    read -r phase cycle <"$PHASE_FILE"
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status" 2>/dev/null)
    anon=$(awk '/^RssAnon:/ {print $2}' "/proc/$GAME_PID/status" 2>/dev/null)
    fds=$(ls "/proc/$GAME_PID/fd" 2>/dev/null | wc -l)
    line=$(grep '^counts ' "$LOG" | tail -1)
    counts=$(sed -nE "s/$COUNTS_RE/\5,\6,\7,\8,\9,\2,\3,\4,\1/p" <<<"$line")
    heap=$(sed -nE 's/.* heap_kb=([0-9]+).*/\1/p' <<<"$line")
    [ -n "$rss" ] && [ -n "$anon" ] && [ -n "$counts" ] && [ -n "$heap" ] &&
      echo "$now,$phase,$cycle,$rss,$fds,$counts,$heap,$anon" >>"$CSV"
    sleep "$SAMPLE_EVERY"
  done
}
sample_loop &
SAMPLER_PID=$!

phase() {
  echo "$1 $CYCLE" >"$PHASE_FILE.new"
  mv "$PHASE_FILE.new" "$PHASE_FILE"
  case "$1" in
    between|title) ;;
    *) [ -e "$OUT/shots/$1.png" ] || timeout 20 import -window "$WINDOW" "$OUT/shots/$1.png" || true ;;
  esac
}
press() { xdotool keydown "$1"; sleep "${2:-$KEY_HOLD}"; xdotool keyup "$1"; }
fail() {
  echo "soak: $1 ($(cat "$PHASE_FILE"), $(( $(date +%s) - START )) s)" >&2
  tail -20 "$LOG" >&2
  exit 1
}
alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"; }
# A phase lasts long enough for at least one sample inside it.
hold_phase() { sleep $(( SAMPLE_EVERY + 2 )); alive; }

# Where the game says it is, from its last counts line: " song=1 level=-1 paused=0 ".
where() { grep '^counts ' "$LOG" | tail -1 | sed -nE "s/$COUNTS_RE/ song=\2 level=\3 paused=\4 /p"; }
# Waits up to $2 seconds for where the game is to match (or, with "!", to stop
# matching) the pattern $1; presses key $3 again every $4 seconds meanwhile,
# for a press a busy game let pass.
await() {
  local pattern=$1 limit=$2 key=${3:-} every=${4:-0} waited=0 negate=0
  if [ "${pattern:0:1}" = "!" ]; then negate=1; pattern=${pattern:1}; fi
  while :; do
    alive
    local here
    here=$(where)
    if [ -n "$here" ]; then
      if [[ "$here" == *"$pattern"* ]]; then [ "$negate" = 0 ] && return 0; else [ "$negate" = 1 ] && return 0; fi
    fi
    [ "$waited" -ge $(( limit * 5 )) ] && fail "the game did not reach '${1}' (it is at '$here')"
    if [ -n "$key" ] && [ "$waited" -gt 0 ] && [ $(( waited % (every * 5) )) = 0 ]; then press "$key"; fi
    sleep 0.2
    waited=$(( waited + 1 ))
  done
}
MENU=" song=1 level=-1 paused=0 "
LOSE=" song=13 "

CYCLE=0
phase title
sleep 3
press Return          # skip the splash
sleep 2
press Return          # skip the title
await "$MENU" 60 Return 8

set -- $LEVELS
while [ $(( $(date +%s) - START )) -lt "$SECONDS_TOTAL" ]; do
  level=$1
  shift
  set -- "$@" "$level"
  key=KP_$(( (level + 1) % 10 ))

  phase menu
  press Down; sleep 1; press Up
  hold_phase

  # Play, with the level's keypad key held (0-8 -> KP_1-KP_9, 9 -> KP_0);
  # its song starts with the intro, which Return skips.
  phase between
  xdotool keydown "$key"; press Return; xdotool keyup "$key"
  await "!$MENU" 20
  sleep 2
  press Return
  await " level=$level paused=0 " 60 Return 10
  sleep 1

  phase "level$level"
  press Up 1.0
  press space; sleep 0.3; press space
  sleep 1
  press Left 0.6
  press Control_L
  press Right 0.6
  press Down 0.8
  hold_phase

  phase between
  press Escape
  await " paused=1 " 15 Escape 5
  sleep 0.5
  phase "pause$level"
  hold_phase

  # Quit (the third pick): the level fades out, then the lose screen.
  phase between
  press Down; sleep 0.4; press Down; sleep 0.4
  press Return
  await "$LOSE" 20
  sleep 1
  press Return
  await "$MENU" 40
  CYCLE=$(( CYCLE + 1 ))
done

phase menu
hold_phase
kill "$SAMPLER_PID" 2>/dev/null || true
wait "$SAMPLER_PID" 2>/dev/null || true
SAMPLER_PID=""
alive

python3 "$SCRIPTS/soak_check.py" --warmup "$WARMUP" --growth "$GROWTH" --png "$OUT/soak.png" "$CSV"
