#!/bin/sh
# Builds the fuzz targets (clang 14, libFuzzer, ASan and UBSan) and runs the loaders' target for
# the given seconds (60 by default) from the seeds in tests/fuzz/corpus:
# scripts/fuzz.sh [SECONDS [PRESET]]. The preset is fuzz (the game alone, optimised, in
# build-fuzz/) by default; scripts/test.sh names clang, whose build carries the target beside the
# tests. A crash, leak, sanitizer report or hang fails the command and leaves the input that
# caused it in the build's crashes/.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
preset="${2:-fuzz}"
build="build-$preset"

scripts/install-packages.sh clang-14 libclang-rt-14-dev
scripts/setup.sh "$preset"

# The target saves its files durably; in memory the syncs cost nothing and the runs are many.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base="$build"
scratch="$(mktemp -d "$base/brimble-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# New inputs go to a corpus of the build's own; the seeds in the tree stay as they are.
mkdir -p "$build/corpus" "$build/crashes"
TMPDIR="$scratch" "$build/tests/fuzz/loader_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/crashes/" "$build/corpus" tests/fuzz/corpus
