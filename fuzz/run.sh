#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the same time, all at once, and reports what each
# found. Exit status 1 when any target found a crash, a leak, a timeout or undefined behaviour.
#
#   fuzz/run.sh [SECONDS] [BUILD]        default: 60 s, build-fuzz
#   make fuzz FUZZ_SECONDS=600           (configures and builds BUILD first)
#
# Per target: the seeds are fuzz/corpus/<target>/ and the dictionary fuzz/dict/<target>.dict
# (small, in the repository; the single-module build's target keeps its own beside it, in
# single_module/fuzz/); the corpus grown by the run is kept in BUILD/fuzz-corpus/<target>/ for
# the next run; crashing inputs go to BUILD/fuzz-artifacts/<target>/ and the log to
# BUILD/fuzz-logs/<target>.log. A crashing input belongs in tests/catalogue/ as a row once it is
# understood.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=$(realpath -m "${2:-build-fuzz}")

declare -A max_len=([traffic_config]=16384 [single_config]=16384 [message_template]=1024 [scenario]=8192)
pids=()
names=()
for binary in "$build"/fuzz/fuzz_*; do
    [ -x "$binary" ] || continue
    name=${binary##*/fuzz_}
    mkdir -p "$build/fuzz-corpus/$name" "$build/fuzz-artifacts/$name" "$build/fuzz-logs"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
             -max_len="${max_len[$name]:-4096}" -artifact_prefix="$build/fuzz-artifacts/$name/")
    seeds=()
    for home in fuzz single_module/fuzz; do
        [ -f "$home/dict/$name.dict" ] && options+=(-dict="$home/dict/$name.dict")
        [ -d "$home/corpus/$name" ] && seeds=("$home/corpus/$name")
    done
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$binary" "${options[@]}" "$build/fuzz-corpus/$name" "${seeds[@]}" \
        >"$build/fuzz-logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done
if [ ${#pids[@]} -eq 0 ]; then
    echo "fuzz: no targets in $build/fuzz (configure with CC=clang CXX=clang++ -DZENTREL_FUZZ=ON)" >&2
    exit 1
fi

failed=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    log="$build/fuzz-logs/$name.log"
    if wait "${pids[$i]}"; then result="nothing found"; else result="FOUND something"; failed=1; fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    corpus=$(ls "$build/fuzz-corpus/$name" | wc -l)
    artifacts=$(ls "$build/fuzz-artifacts/$name" | wc -l)
    printf '%-18s %8s s %12s executions %6s corpus inputs %3s artifacts: %s\n' \
        "$name" "$seconds" "${runs:-?}" "$corpus" "$artifacts" "$result"
    if [ "$result" != "nothing found" ]; then
        grep -m1 -E 'ERROR|runtime error|SUMMARY' "$log" | sed 's/^/    /'
        echo "    log: $log"
    fi
done
exit $failed
