#!/usr/bin/env bash
# Builds Keldor (Release), lays out the data directory for a new user and starts the program there.
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
cd "$src"
scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELDOR_TESTS=OFF
cmake --build "$build" -j "$(nproc)" --target all

drive="${KELDOR_DRIVE:-$HOME/.local/share/keldor}"
data="$drive/ZEPO"
if [ ! -d "$data" ]; then
    mkdir -p "$data"
    cp -r "$src/data/." "$data/"
    echo "Laid out a new data directory in $data"
fi
# The help pages come with the program: bring in any that the data directory lacks.
mkdir -p "$data/help"
cp -rn "$src/resources/help/." "$data/help/"

cd "$data"
export KELDOR_DRIVE="$drive"
exec "$src/$build/keldor" "$@"
