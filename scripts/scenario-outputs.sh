#!/usr/bin/env bash
# What zentrel-sim writes for every bundled scenario, gathered in one folder so that two trees
# can be compared byte for byte: a change meant to leave the behaviour alone (a move, a split, a
# function written once) must leave all of it equal.
#
#   scripts/scenario-outputs.sh BUILD OUT           # record BUILD's outputs into OUT
#   scripts/scenario-outputs.sh --compare A B       # record both builds, then diff them
#
# For every scenarios/*.toml (with its own seed) and single_module/scenarios/*.toml (with
# --variant single): the transcript, every screen (PNG and text) and standard output with -v
# (the pilots' phases and the annotations too). Besides: the demo with a second seed and with its
# radio audio (WAV and cues), all bundled scenarios in one process (the loaded modules shared
# between runs), and the `modules` report. The wall time (`wall` in the end record, "s wall
# time" on standard output) is the one thing allowed to differ and is blanked.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

usage() {
  echo "usage: scenario-outputs.sh BUILD OUT | --compare BUILD_BEFORE BUILD_AFTER" >&2
  exit 2
}

absolute() { case "$1" in /*) echo "$1" ;; *) echo "$repo/$1" ;; esac; }

# Blanks the wall time, the only figure that differs between two runs of one scenario.
blank_wall() {
  sed -i -E -e 's/"wall":[0-9.eE+-]+/"wall":0/' -e 's/\([0-9.]+ s wall time\)/(- s wall time)/' "$@"
}

record() {
  local build out sim
  build=$(absolute "$1")
  out=$(absolute "$2")
  sim=$build/bin/zentrel-sim
  [ -x "$sim" ] || { echo "scenario-outputs: $sim is missing" >&2; exit 2; }
  rm -rf "$out"
  mkdir -p "$out"
  local scenario name
  one() {  # one NAME SCENARIO [ARGS...]
    local name=$1 scenario=$2
    shift 2
    local status=0
    "$sim" run "$scenario" -v --transcript "$out/$name.jsonl" --screens "$out/$name.screens" "$@" \
      > "$out/$name.stdout" 2> "$out/$name.stderr" || status=$?
    echo "$status" > "$out/$name.status"
  }
  for scenario in "$repo"/scenarios/*.toml; do
    one "$(basename "$scenario" .toml)" "$scenario"
  done
  for scenario in "$repo"/single_module/scenarios/*.toml; do
    one "single-$(basename "$scenario" .toml)" "$scenario" --variant single
  done
  one demo-seed-7 "$repo/scenarios/demo.toml" --seed 7
  one demo-audio "$repo/scenarios/demo.toml" --audio "$out/demo-audio.wav"
  local all=("$repo"/scenarios/*.toml) status=0
  "$sim" run "${all[@]}" --transcript "$out/together.jsonl" --screens "$out/together.screens" \
    > "$out/together.stdout" 2> "$out/together.stderr" || status=$?
  echo "$status" > "$out/together.status"
  status=0
  "$sim" modules > "$out/modules.stdout" 2> "$out/modules.stderr" || status=$?
  echo "$status" > "$out/modules.status"
  # Standard error names the scenarios' paths and the build's root, which differ between two
  # trees and two builds.
  sed -i -e "s#$build/#BUILD/#g" -e "s#$repo/##g" "$out"/*.stderr "$out"/*.stdout
  blank_wall "$out"/*.jsonl "$out"/*.stdout
  echo "scenario-outputs: $(find "$out" -type f | wc -l) files in $out"
}

case "${1:-}" in
  --compare)
    [ $# -eq 3 ] || usage
    before=$(mktemp -d)
    after=$(mktemp -d)
    trap 'rm -rf "$before" "$after"' EXIT
    record "$2" "$before/out"
    record "$3" "$after/out"
    if diff -r "$before/out" "$after/out" > "$after/diff" 2>&1; then
      echo "scenario-outputs: the outputs are the same"
    else
      head -100 "$after/diff"
      echo "scenario-outputs: the outputs differ" >&2
      exit 1
    fi
    ;;
  ""|-*) usage ;;
  *)
    [ $# -eq 2 ] || usage
    record "$1" "$2"
    ;;
esac
