#!/usr/bin/env bash
# A crowd for zentrel-sim: PILOTS_PER_BASE automatic pilots around each of three bases (Alpha,
# Bravo, Charlie), 15 to 23 km out, heading in, for SECONDS of simulation time. Writes the
# scenario to standard output (the crowded soak and the crowd's speed figures fly it).
#
#   bench/crowd_scenario.sh [PILOTS_PER_BASE] [SECONDS] > crowd.toml
set -euo pipefail
per_base=${1:-100}
seconds=${2:-1200}
awk -v n="$per_base" -v duration="$seconds" 'BEGIN {
    printf "[simulation]\nduration = %d\n", duration
    split("28.5 -80.6 28.95 -80.05 29.8 -81.3", c, " ")
    pi = atan2(0, -1); r = 6371000; id = 0
    for (b = 0; b < 3; ++b) {
        lat = c[2 * b + 1]; lng = c[2 * b + 2]
        for (k = 0; k < n; ++k) {
            a = 2 * pi * k / n; d = 15000 + (k % 5) * 2000
            printf "\n[[vessel]]\nname = \"P%03d\"\nbody = \"Earth\"\n", ++id
            printf "lat = %.5f\nlng = %.5f\n", lat + d * cos(a) / r * 180 / pi,
                   lng + d * sin(a) / (r * cos(lat * pi / 180)) * 180 / pi
            printf "alt = 1500\nheading = %.1f\nspeed = 100\npilot = \"auto\"\n", (a * 180 / pi + 180) % 360
        }
    }
}'

