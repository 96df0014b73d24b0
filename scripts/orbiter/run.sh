#!/usr/bin/env bash
# One run of the real simulator (its Linux build) with our modules, with no screen:
#
#   scripts/orbiter/run.sh --dir RUN_DIR [--from UNPACKED] [--root ROOT]... [--config DIR]
#                          [--activate NAME]... [--scenario FOLDER/NAME] [--time-limit SECONDS]
#                          [--display N] [-- ORBITER_ARGUMENTS...]
#
# 1. unpacks the simulator (orbiter-linux.tar.xz of the shared folder) into RUN_DIR, fresh: the
#    program rewrites its configuration, so every run has its own copy; with --from, copies the
#    folder UNPACKED/Orbiter/ instead, a copy never run (`make orbiter`'s BUILD/orbiter/), which
#    takes a tenth of a second where unpacking takes three on a small machine;
# 2. lays every ROOT over the copy's Orbiter/ folder (default: the `make orbiter` build's root,
#    with Modules/Plugin/libZentrel.so, Modules/libTarnhold.so and our test plug-ins);
# 3. lays DIR over Orbiter/Config/ (a traffic configuration: <planet>/Traffic/*.trf);
# 4. lists each NAME (a plug-in, Modules/Plugin/lib<NAME>.so) between ACTIVE_MODULES and
#    END_MODULES of Orbiter_NG.cfg;
# 5. takes /tmp/orbiter-sim.lock, so that no two simulators run on the machine at once, and holds
#    it to the end; starts Xvfb on display N (default 91, or $ZENTREL_XVFB_DISPLAY) unless one
#    runs there;
# 6. runs ./Orbiter in Orbiter/ with Mesa's software renderer, `-s FOLDER/NAME` and the further
#    arguments, under `timeout` (default 300 s);
# 7. leaves RUN_DIR/stdout, RUN_DIR/stderr, RUN_DIR/status (the exit status; 124: the time limit)
#    and the simulator's log RUN_DIR/Orbiter/Orbiter.log, and stops the Xvfb it started.
#
# Environment variables the caller sets (ZENTREL_LOAD_TEST_LOG=..., for a driver plug-in) reach
# the simulator. The exit status is the simulator's.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)

dir=""
from=""
roots=()
config=""
activate=()
scenario=""
limit=300
display=${ZENTREL_XVFB_DISPLAY:-91}
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir=$2; shift 2 ;;
    --from) from=$2; shift 2 ;;
    --root) roots+=("$2"); shift 2 ;;
    --config) config=$2; shift 2 ;;
    --activate) activate+=("$2"); shift 2 ;;
    --scenario) scenario=$2; shift 2 ;;
    --time-limit) limit=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$dir" ]; then
  echo "run.sh: --dir RUN_DIR is required" >&2
  exit 2
fi
[ ${#roots[@]} -gt 0 ] || roots=("$here/build/orbiter-build/root")
tarball=$(bash "$here/scripts/orbiter/shared.sh")/orbiter-linux/orbiter-linux.tar.xz

# ---- the run's own copy ----------------------------------------------------------------------
rm -rf "$dir"
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
if [ -n "$from" ]; then
  if [ ! -x "$from/Orbiter/Orbiter" ]; then
    echo "run.sh: no simulator in $from/Orbiter (make orbiter unpacks one)" >&2
    exit 2
  fi
  cp -R "$from/Orbiter" "$dir/"
else
  tar -xJf "$tarball" -C "$dir"
fi
orbiter=$dir/Orbiter
for root in "${roots[@]}"; do
  if [ ! -d "$root" ]; then
    echo "run.sh: no root $root (make orbiter builds the modules' root)" >&2
    exit 2
  fi
  cp -R "$root/." "$orbiter/"
done
if [ -n "$config" ]; then
  cp -R "$config/." "$orbiter/Config/"
fi
if [ ${#activate[@]} -gt 0 ]; then
  lines=$(printf '  %s\\n' "${activate[@]}")
  sed -i "s/^END_MODULES$/${lines}END_MODULES/" "$orbiter/Orbiter_NG.cfg"
fi

# ---- the screen --------------------------------------------------------------------------------
# The lock is taken before the screen: a run that found another run's Xvfb and waited for the
# lock would otherwise lose its screen when that run ended and stopped it.
exec 9> /tmp/orbiter-sim.lock
flock 9
source "$here/scripts/orbiter/screen.sh"
trap stop_screen EXIT
start_screen "$display" "$dir/xvfb.log" || exit 2

# ---- the run -----------------------------------------------------------------------------------
args=()
[ -z "$scenario" ] || args=(-s "$scenario")
status=0
(
  cd "$orbiter"
  timeout --kill-after=10 "$limit" env DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 \
    ./Orbiter "${args[@]}" "$@"
) > "$dir/stdout" 2> "$dir/stderr" || status=$?
echo "$status" > "$dir/status"
exit "$status"
