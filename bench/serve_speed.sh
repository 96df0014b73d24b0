#!/usr/bin/env bash
# How well `zentrel-sim serve` keeps its time acceleration with a crowd: 100 vessels under
# automatic pilots (the scenario of zentrel_serve_bench), served with nobody watching, the
# acceleration set to WARP through the page's request; after a first stretch the simulated time
# is read from /api/state over WALL seconds of real time, and their ratio printed.
#
#   bench/serve_speed.sh [ZENTREL_SIM] [WARP] [WALL] [PORT]
set -euo pipefail
sim=${1:-build-bench/bin/zentrel-sim}
warp=${2:-100}
wall=${3:-30}
port=${4:-18780}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$work"' EXIT

awk 'BEGIN {
    pi = atan2(0, -1)
    printf "[simulation]\nduration = 36000\n"
    for (i = 0; i < 100; ++i) {
        a = 2 * pi * i / 100
        printf "[[vessel]]\nname = \"GL-%d\"\nclass = \"DeltaGlider\"\nbody = \"Earth\"\n", 100 + i
        printf "lat = %.6f\nlng = %.6f\nalt = 2000\n", 28.5 + 0.3 * sin(a), -80.6 + 0.35 * cos(a)
        printf "heading = %.4f\nspeed = 150\npilot = \"auto\"\n", (a * 180 / pi + 180) % 360
    }
}' > "$work/hundred.toml"

"$sim" serve "$work/hundred.toml" --port "$port" > "$work/serve.log" 2>&1 &
pid=$!
api=http://127.0.0.1:$port/api
for _ in $(seq 100); do
  curl -sf "$api/state" > /dev/null 2>&1 && break
  sleep 0.1
done
curl -sf -X POST -H 'Content-Type: application/json' -d "{\"warp\": $warp}" "$api/time" > /dev/null
simtime() { curl -sf "$api/state" | grep -o '"time":[0-9.eE+-]*' | head -n 1 | cut -d: -f2; }
sleep 3
t0=$(simtime)
w0=$(date +%s.%N)
sleep "$wall"
t1=$(simtime)
w1=$(date +%s.%N)
awk -v t0="$t0" -v t1="$t1" -v w0="$w0" -v w1="$w1" -v warp="$warp" 'BEGIN {
    printf "serve, 100 vessels, acceleration %g: %.1f s simulated in %.1f s wall: %.1f x real time\n",
           warp, t1 - t0, w1 - w0, (t1 - t0) / (w1 - w0)
}'
