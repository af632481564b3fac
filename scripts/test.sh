#!/bin/sh
# Builds and runs every test: first under AddressSanitizer and UndefinedBehaviorSanitizer, then
# in the release build, whose ctest summary ends the run.
set -eu
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DBRIMBLE_SANITIZE=ON -DBRIMBLE_BENCH=OFF
ctest --test-dir build-asan -j "$jobs" --output-on-failure

scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build -j "$jobs" --output-on-failure
