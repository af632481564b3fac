#!/bin/sh
# The inner loop after a change: an incremental release build (set up on first use), then the
# release suite on every core, which includes the format and layering checks. scripts/test.sh
# stays the full gate (sanitizers, clang, fuzzing, the browser).
set -eu
cd "$(dirname "$0")/.."
export BRIMBLE_WERROR=1
if [ -f build/build.ninja ]; then
  cmake --build --preset release -j "$(nproc)"
else
  scripts/setup.sh release
fi
ctest --preset release -j "$(nproc)"
