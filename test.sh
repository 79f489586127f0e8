#!/usr/bin/env bash
# Builds Keldor with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELDOR_SANITIZE=ON -DKELDOR_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

# The fuzz harnesses (clang, libFuzzer): each built and its seeds replayed once.
fuzz=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELDOR_FUZZ=ON \
    -DKELDOR_TESTS=OFF -DKELDOR_BENCH=OFF
cmake --build "$fuzz" -j "$(nproc)" --target fuzzers
ctest --test-dir "$fuzz" --output-on-failure -j "$(nproc)"
