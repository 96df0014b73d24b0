#!/usr/bin/env bash
# A pilot's session at Brighton Beach, set up by the README's "In the simulator" steps and flown
# with the simulator's own keyboard, as a person at the screen would (docs/simulator.md, "By
# hand"):
#
#   scripts/orbiter/pilot-check.sh [--build BUILD] [--dir DIR] [--display N] [--time-limit S]
#
# 1. unpacks a fresh copy of the simulator into DIR (default BUILD/pilot-check/);
# 2. installs into it what the README's table names, from BUILD/orbiter-build/root/ (`make
#    orbiter`) and root-orbiter/: the display module, the controller module, the traffic
#    configuration and the scenario "Zentrel/Approach to Brighton Beach", and adds Zentrel
#    between ACTIVE_MODULES and END_MODULES in Orbiter_NG.cfg;
# 3. starts the simulator on that scenario under Xvfb on display N (default 93, or
#    $ZENTREL_XVFB_DISPLAY), 1280 x 1024, without a fixed step, holding /tmp/orbiter-sim.lock;
# 4. types what the pilot types (xdotool, through the X server into the simulator's window):
#    Left Shift+F1 and Left Shift+G (Traffic Control on the left display), Right Shift+F1 and
#    Right Shift+R (Comms Radio on the right), Numpad 0 held (hover engines up), A and L (hold
#    the altitude, level), Left Shift+1 (the contact call), Left Shift+1 (the approach request), and
#    takes a picture of the screen after each step into DIR/screens/;
# 5. ends the session with Ctrl-Q: the simulator must exit with status 0.
#
# No driver of ours runs: the dialogue is drawn on the displays and in the annotation only, so
# what the pictures show is for people to read (docs/simulator.md says what they showed).
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
build=build
dir=""
display=${ZENTREL_XVFB_DISPLAY:-93}
limit=420
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --time-limit) limit=$2; shift 2 ;;
    *) echo "usage: pilot-check.sh [--build BUILD] [--dir DIR] [--display N] [--time-limit S]" >&2
       exit 2 ;;
  esac
done
[ -n "$dir" ] || dir=$build/pilot-check
modules=$build/orbiter-build/root
for f in "$modules/Modules/Plugin/libZentrel.so" "$modules/Modules/libTarnhold.so"; do
  [ -f "$f" ] || { echo "pilot-check: no $f (make orbiter builds it)" >&2; exit 2; }
done
for tool in xdotool xmodmap import Xvfb; do
  command -v "$tool" > /dev/null || {
    echo "pilot-check: $tool is missing (scripts/install-deps.sh orbiter)" >&2; exit 2; }
done

# ---- the installation, as the README says ------------------------------------------------------
tarball=$(bash scripts/orbiter/shared.sh)/orbiter-linux/orbiter-linux.tar.xz
rm -rf "$dir"
mkdir -p "$dir/screens"
dir=$(cd "$dir" && pwd)
tar -xJf "$tarball" -C "$dir"
orbiter=$dir/Orbiter
cp "$modules/Modules/Plugin/libZentrel.so" "$orbiter/Modules/Plugin/"
cp "$modules/Modules/libTarnhold.so" "$orbiter/Modules/"
for body in Earth Moon; do
  mkdir -p "$orbiter/Config/$body/Traffic"
  cp "$repo/root-orbiter/Config/$body/Traffic/"*.trf "$orbiter/Config/$body/Traffic/"
done
mkdir -p "$orbiter/Scenarios/Zentrel"
cp "$repo/root-orbiter/Scenarios/Zentrel/"*.scn "$orbiter/Scenarios/Zentrel/"
sed -i 's/^END_MODULES$/  Zentrel\nEND_MODULES/' "$orbiter/Orbiter_NG.cfg"

# ---- the screen and the simulator --------------------------------------------------------------
exec 9> /tmp/orbiter-sim.lock
flock 9
source scripts/orbiter/screen.sh
sim=""
stop() {
  [ -z "$sim" ] || kill "$sim" 2> /dev/null || true
  stop_screen
}
trap stop EXIT
start_screen "$display" "$dir/xvfb.log" || exit 2
export DISPLAY=":$display"
(
  cd "$orbiter"
  exec timeout --kill-after=10 "$limit" env LIBGL_ALWAYS_SOFTWARE=1 \
    ./Orbiter -s "Zentrel/Approach to Brighton Beach" 9>&-
) > "$dir/stdout" 2> "$dir/stderr" &
sim=$!

# The simulator's window, given the keyboard focus (there is no window manager).
window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '.' 2> /dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$sim" 2> /dev/null || { echo "pilot-check: the simulator ended early" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "pilot-check: no simulator window" >&2; exit 1; }
# The session is running once the simulator's log says so.
for _ in $(seq 600); do
  grep -q "Finished initialising panels" "$orbiter/Orbiter.log" 2> /dev/null && break
  sleep 0.1
done
sleep 3
xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"

shot=0
picture() {  # picture WHAT
  shot=$((shot + 1))
  import -window root "$(printf '%s/screens/%02d-%s.png' "$dir" "$shot" "$1")"
}
press() { xdotool key --delay 150 "$@"; sleep 0.5; }
# xdotool presses the shift modifier's first key, Left Shift, with any shifted key, Right Shift
# included; the simulator would take that for the left display. Taken off the modifier for the
# moment, Left Shift stays up.
right() {
  xmodmap -e "remove shift = Shift_L"
  xdotool key --delay 150 "$@" || true
  xmodmap -e "add shift = Shift_L"
  sleep 0.5
}

picture start
press Shift_L+F1
press Shift_L+g
right Shift_R+F1
right Shift_R+r
picture displays-opened
# Hover engines up for six seconds, then hold the altitude reached, level. The waits are wall
# time: the simulator's time runs slower while its frames take longer than 0.1 s.
xdotool keydown KP_0
sleep 6
xdotool keyup KP_0
sleep 10
press a
press l
picture airborne
sleep 20
picture radio-booted
press Shift_L+1
sleep 30
picture signed-on
press Shift_L+1
sleep 40
picture approach-cleared
sleep 40
picture instructions
press ctrl+q
status=0
wait "$sim" || status=$?
sim=""
echo "pilot-check: the simulator exited with status $status; pictures in $dir/screens/"
[ ! -s "$dir/stderr" ] || { echo "pilot-check: the simulator wrote to stderr:" >&2; cat "$dir/stderr" >&2; }
exit "$status"
