#!/usr/bin/env bash
# Runs one Windows program under Wine, the way every Windows test does:
#   wine-run.sh [--prefix DIR] [--timeout SECONDS] [--dll-path DIR]... [--] PROGRAM [ARG...]
#
# - WINEDEBUG=-all (Wine's own chatter would mix with the program's output), no Mono or Gecko
#   installers, no display.
# - The prefix (default: $ZENTREL_WINEPREFIX, else ./wine-prefix) is made on first use, under a
#   lock, so parallel tests do not race to create it.
# - Every call has a time limit (default 120 s; $ZENTREL_WINE_TIMEOUT): a hung Wine must fail the
#   test, not stall it.
# - --dll-path directories go on WINEPATH, where the loader finds zentrel_host.dll for programs
#   outside bin/.
# The exit status is the program's, 124 on timeout, 127 when Wine is missing. Note that a Wine
# without 32-bit support prints nothing and exits 0: callers check what the program wrote.
set -euo pipefail

prefix=${ZENTREL_WINEPREFIX:-$PWD/wine-prefix}
limit=${ZENTREL_WINE_TIMEOUT:-120}
dll_path=()
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) prefix=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    --dll-path) dll_path+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: wine-run.sh [--prefix DIR] [--timeout SECONDS] [--dll-path DIR]... [--] PROGRAM [ARG...]" >&2
  exit 2
fi
if ! command -v wine > /dev/null; then
  echo "wine-run.sh: wine is not installed (make test-windows installs it)" >&2
  exit 127
fi

# Wine takes only an absolute prefix.
case "$prefix" in /*) ;; *) prefix=$PWD/$prefix ;; esac
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ${#dll_path[@]} -gt 0 ]; then
  joined=$(printf '%s;' "${dll_path[@]}")
  export WINEPATH="${joined%;}${WINEPATH:+;$WINEPATH}"
fi

# The prefix is ready once wineboot has written its registry and the server has gone quiet.
if [ ! -f "$prefix/.zentrel-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9> "$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.zentrel-ready" ]; then
    timeout --kill-after=10 300 wineboot --init > /dev/null 2>&1 || true
    timeout --kill-after=10 120 wineserver --wait > /dev/null 2>&1 || true
    if [ -f "$prefix/system.reg" ]; then
      touch "$prefix/.zentrel-ready"
    else
      echo "wine-run.sh: could not make the Wine prefix $prefix" >&2
      exit 125
    fi
  fi
  flock -u 9
  exec 9>&-
fi

exec timeout --kill-after=10 "$limit" wine "$@"
