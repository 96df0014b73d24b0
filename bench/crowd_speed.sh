#!/usr/bin/env bash
# How fast zentrel-sim flies a crowd: the crowd of bench/crowd_scenario.sh (PILOTS_PER_BASE
# automatic pilots around each of three bases) for SECONDS of simulation time, quiet and without
# the annotations on standard output, as a user runs a crowd; prints simulated seconds per wall
# second, the CPU time and the largest resident memory. Pin it to one core for figures
# (taskset -c N) and give the machine's load beside them.
#
#   bench/crowd_speed.sh [ZENTREL_SIM] [PILOTS_PER_BASE] [SECONDS]
set -euo pipefail
sim=${1:-build-bench/bin/zentrel-sim}
per_base=${2:-100}
seconds=${3:-1200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$(dirname "$0")/crowd_scenario.sh" "$per_base" "$seconds" > "$work/crowd.toml"
/usr/bin/time -f "%e %U %M" -o "$work/time" "$sim" run "$work/crowd.toml" -q --no-annotations
read -r wall user rss < "$work/time"
awk -v n=$((3 * per_base)) -v s="$seconds" -v w="$wall" -v u="$user" -v r="$rss" 'BEGIN {
    printf "%d pilots: %d s simulated in %.1f s wall (%.1f s CPU): %.1f x real time; " \
           "largest resident memory %d KiB\n", n, s, w, u, s / w, r
}'
