#!/usr/bin/env bash
# Builds Keldor with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; then
# builds Release (what ./run.sh makes, with the tests and benchmarks), which must print no
# warning, and runs every test once more in a shuffled order.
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

# Release, as ./run.sh builds it, with the tests and benchmarks: a warning fails the build.
release=build/release-tests
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELDOR_TESTS=ON -DKELDOR_BENCH=ON \
    -DKELDOR_WERROR=ON
cmake --build "$release" -j "$(nproc)"
# Shuffled: a test that relies on what an earlier test left behind fails here. The seed is
# printed; GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=<seed> replays the order.
seed="${KELDOR_TEST_SEED:-$(( $(date +%s) % 99999 + 1 ))}"
echo "Running the tests shuffled, seed $seed"
GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed" \
    ctest --test-dir "$release" --output-on-failure -j "$(nproc)" "$@"
