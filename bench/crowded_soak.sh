#!/usr/bin/env bash
# The crowded-frequency soak: zentrel-sim with 300 automatic pilots, 100 around each of three
# bases (Alpha, Bravo, Charlie, 15 to 23 km out), for 1200 s of simulation time, its resident
# memory sampled every few seconds of real time. Every pilot on a base's tower frequency hears
# the whole frequency's traffic, far more than a radio takes in, so this is where overheard
# copies would pile up.
#
#   bench/crowded_soak.sh [ZENTREL_SIM] [SECONDS] [PILOTS_PER_BASE]
#
# Prints the samples and, at the end, the resident memory after the first tenth of the run and
# at the end; exits 1 when it grew by more than 4 MiB from there (the start fills the pilots'
# and displays' fixed buffers).
set -euo pipefail
sim=${1:-build-bench/bin/zentrel-sim}
seconds=${2:-1200}
per_base=${3:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$(dirname "$0")/crowd_scenario.sh" "$per_base" "$seconds" > "$work/crowded.toml"

"$sim" run "$work/crowded.toml" -q &
pid=$!
samples=()
while kill -0 "$pid" 2> /dev/null; do
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null || true)
  [ -n "$rss" ] && samples+=("$rss") && echo "${SECONDS}s wall: ${rss} KiB"
  sleep 5
done
wait "$pid"
count=${#samples[@]}
[ "$count" -ge 2 ] || { echo "crowded_soak: the run was too short to sample" >&2; exit 1; }
first=${samples[$((count / 10))]}
last=${samples[$((count - 1))]}
echo "resident memory: ${first} KiB after the first tenth, ${last} KiB at the end ($((last - first)) KiB)"
[ $((last - first)) -le 4096 ]
