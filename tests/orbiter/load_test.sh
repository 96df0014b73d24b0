#!/usr/bin/env bash
# The load test in the real simulator (its Linux build, after `make orbiter`):
#   tests/orbiter/load_test.sh [BUILD]        (default: build)
#
# The Delta-glider scenario at Brighton Beach on the Moon, with the display module and the
# load test's driver plug-in (plugin/LoadTestPlugin.cpp) active and the traffic configuration of
# config/ (the Moon's planet controller, Brighton Beach's tower and ground). The driver puts the
# camera into the cockpit, opens "Traffic Control" on the left display, presses the first command
# the controller offers and, once the tower answers, ends the session with Ctrl-Q.
#
# Passes when the simulator exits 0 within the time limit with nothing on standard error, and the
# driver's log shows every step: the display module loaded, its radio booted and communicating,
# the tower's call offered and made, the tower's answer, the session's end. Fails on a crash, a
# hang past the limit, or a missing step; the run's folder (BUILD/orbiter-load-test/) keeps the
# simulator's log, its output and the driver's log.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
run=$build/orbiter-load-test
driver_log=$build/orbiter-load-test.driver.log
rm -f "$driver_log"

status=0
ZENTREL_LOAD_TEST_LOG=$driver_log bash "$here/scripts/orbiter/run.sh" \
  --dir "$run" --from "$build/orbiter" --root "$build/orbiter-build/root" --config "$here/tests/orbiter/config" \
  --activate Zentrel --activate ZentrelLoadTest --scenario "Delta-glider/Brighton Beach" \
  --time-limit 300 -- --maxsimtime=400 || status=$?
cp "$driver_log" "$run/driver.log" 2> /dev/null || true

failed=0
fail() {
  echo "load test: $*" >&2
  failed=1
}
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  fail "the simulator hung past the time limit"
elif [ "$status" -ne 0 ]; then
  fail "the simulator exited with status $status"
fi
if [ -s "$run/stderr" ]; then
  fail "the simulator wrote to standard error:"
  sed 's/^/    /' "$run/stderr" >&2
fi
# Each step as the driver logs it, in order.
expected=(
  "zentrel"
  "cockpit GL-NT"
  "open"
  "state GL-NT Booting"
  "state GL-NT Communicating"
  "label CNTC"
  "radio GL-NT > Brighton Beach_TWR: Brighton Beach_TWR - This is GL-NT"
  "radio Brighton Beach_TWR > GL-NT: Brighton Beach_TWR - Roger GL-NT"
  "quit"
  "end"
)
line=0
for step in "${expected[@]}"; do
  found=$(awk -v from="$line" -v step="$step" \
    'NR > from { sub(/^[0-9.]+ /, ""); if (index($0, step) == 1) { print NR; exit } }' \
    "$driver_log" 2> /dev/null || true)
  if [ -z "$found" ]; then
    fail "missing step \"$step\" (after line $line of the driver's log)"
    break
  fi
  line=$found
done
if [ "$failed" -ne 0 ]; then
  echo "--- driver's log ($driver_log)" >&2
  cat "$driver_log" >&2 2> /dev/null || echo "(none)" >&2
  echo "--- the simulator's log ($run/Orbiter/Orbiter.log), last lines" >&2
  tail -20 "$run/Orbiter/Orbiter.log" >&2 2> /dev/null || echo "(none)" >&2
  exit 1
fi
echo "load test: passed ($(wc -l < "$driver_log") driver events, simulator status 0)"
