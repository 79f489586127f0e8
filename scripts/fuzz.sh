#!/usr/bin/env bash
# Runs the fuzz harnesses long (not part of CI): builds the fuzz configuration (clang, libFuzzer)
# in build/fuzz, runs each harness with parallel workers until it has executed its target number
# of inputs, keeps the inputs that found new coverage in a work corpus outside the repository and
# prints the executions and the time per harness. At a finding it stops the harness's workers,
# prints the reproducer and exits 1.
#
#   scripts/fuzz.sh [harness...]      default: every harness of fuzz/ (names without _fuzz)
#
# Environment: FUZZ_WORKERS (default: half the cores), FUZZ_RUNS (per reader harness, default
# 10000000), FUZZ_ENGINE_RUNS (the engine and the *_use harnesses, default 1000000), FUZZ_WORK (default ~/.cache/keldor-fuzz),
# FUZZ_BUILD (a build directory whose harnesses are run as they are, without building; by
# default build/fuzz, built first).
set -euo pipefail
cd "$(dirname "$0")/.."

workers=${FUZZ_WORKERS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
reader_runs=${FUZZ_RUNS:-10000000}
engine_runs=${FUZZ_ENGINE_RUNS:-1000000}
work=${FUZZ_WORK:-$HOME/.cache/keldor-fuzz}
build=${FUZZ_BUILD:-build/fuzz}

if [ -z "${FUZZ_BUILD:-}" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELDOR_FUZZ=ON \
        -DKELDOR_TESTS=OFF -DKELDOR_BENCH=OFF >/dev/null
    cmake --build "$build" --target fuzzers
fi

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    for f in fuzz/*_fuzz.cpp; do
        n=$(basename "$f" .cpp)
        harnesses+=("${n%_fuzz}")
    done
fi

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

summary=()
for h in "${harnesses[@]}"; do
    exe="$build/fuzz/${h}_fuzz"
    [ -x "$exe" ] || { echo "no harness $h" >&2; exit 2; }
    runs=$reader_runs
    # The engine, and the harnesses that carry a file into use (recalculations and reports for
    # every input), run the engine's count.
    case "$h" in engine | *_use) runs=$engine_runs ;; esac
    per=$(( (runs + workers - 1) / workers ))
    corpus="$work/corpus/$h"
    findings="$work/findings/$h"
    logs="$work/logs/$h"
    mkdir -p "$corpus" "$findings" "$logs"
    rm -f "$logs"/*.log
    echo "== $h: $workers workers x $per inputs"
    start=$(date +%s)
    pids=()
    for w in $(seq 1 "$workers"); do
        "$exe" -runs="$per" -print_final_stats=1 -artifact_prefix="$findings/" \
            "$corpus" "fuzz/corpus/$h" >"$logs/$w.log" 2>&1 &
        pids+=($!)
    done
    failed=""
    while true; do
        finished=""
        status=0
        wait -n -p finished || status=$?
        [ -n "${finished:-}" ] || break
        if [ "$status" -ne 0 ] && [ -z "$failed" ]; then
            failed=yes
            for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
        fi
    done
    seconds=$(( $(date +%s) - start ))
    executed=$(cat "$logs"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
               awk '{ s += $1 } END { print s + 0 }')
    if [ -n "$failed" ]; then
        echo "FINDING in $h after ${seconds}s:"
        grep -h -E "ERROR|property failed|not finite|runtime error|SUMMARY" "$logs"/*.log | head -20
        for a in "$findings"/*; do
            [ -e "$a" ] && echo "reproduce: $exe $a"
        done
        exit 1
    fi
    # Keep the work corpus small: only inputs that add coverage.
    merged="$work/corpus/$h.merged"
    rm -rf "$merged"
    mkdir -p "$merged"
    "$exe" -merge=1 "$merged" "$corpus" >"$logs/merge.log" 2>&1
    rm -rf "$corpus"
    mv "$merged" "$corpus"
    line="$h: $executed executions in ${seconds}s, $(ls "$corpus" | wc -l) corpus inputs"
    echo "$line"
    summary+=("$line")
done

echo "== summary"
printf '%s\n' "${summary[@]}"
