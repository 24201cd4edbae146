# Sourced by the scripts that need an X server of their own.
# start_private_x WIDTHxHEIGHT starts Xvfb on a free display, exports DISPLAY
# and sets XVFB_PID for the caller's clean-up to kill.
# -noreset: by default the server resets whenever its last client leaves and
# refuses whoever connects in that moment.
start_private_x() {
  local fifo display_num
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 30 display_num < "$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display_num"
}
