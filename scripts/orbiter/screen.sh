# The X screen a run of the simulator draws on, for the scripts that run it (run.sh,
# pilot-check.sh), which source this file while holding the simulator's lock on descriptor 9.
#
#   start_screen N LOG    starts Xvfb on display :N (1280 x 1024) unless an X server has it
#                         already, and waits for it; screen_pid is the Xvfb started (empty when
#                         one was there); status 2, with a line on stderr, when it does not start
#   stop_screen           stops the Xvfb started, if any

start_screen() {
  screen_pid=""
  [ ! -S "/tmp/.X11-unix/X$1" ] || return 0
  Xvfb ":$1" -screen 0 1280x1024x24 -nolisten tcp > "$2" 2>&1 9>&- &
  screen_pid=$!
  for _ in $(seq 100); do
    [ ! -S "/tmp/.X11-unix/X$1" ] || return 0
    kill -0 "$screen_pid" 2> /dev/null || break
    sleep 0.1
  done
  echo "${0##*/}: Xvfb :$1 did not start" >&2
  return 2
}

stop_screen() {
  if [ -n "${screen_pid:-}" ]; then
    kill "$screen_pid" 2> /dev/null || true
    wait "$screen_pid" 2> /dev/null || true
  fi
}
