#!/bin/sh
# Builds and runs every test: first built with clang 14 (the web build's compiler) under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz target beside the tests, then a minute
# of fuzzing the file loaders while the Windows version is cross-built, then the Windows suite
# under wine, then the web version in a headless browser, then the release build (GCC), whose
# ctest summary ends the run; each Linux suite packs its build tree into a .deb and plays it
# unpacked (package_test, about 3 s), the Windows one installs and uninstalls its installer.
set -eu
cd "$(dirname "$0")/.."
# Tests spend part of their time waiting for the binary they start and for its timers: one more
# test than cores keeps the cores busy (on two: the sanitizer suite in 124 s instead of 168 s).
tests=$(($(nproc) + 1))
# Warnings are errors here, in every build of the run.
export BRIMBLE_WERROR=1

# Runs a command beside the run at low priority, in the time that the run leaves a core idle, its
# output into a log: aside LOG COMMAND... It has a session of its own, so that a failure or an
# interrupt here stops it too. Linux shares the processor between sessions before it looks at
# nice values: the session's own is lowered too.
aside() {
  log=$1
  shift
  mkdir -p "$(dirname "$log")"
  setsid sh -c '[ ! -w /proc/self/autogroup ] || echo 10 >/proc/self/autogroup
    exec nice -n 10 "$@"' sh "$@" >"$log" 2>&1 &
}
# Waits for a command run aside, shows its log, and fails as it did.
await() {
  status=0
  wait "$1" || status=$?
  cat "$2"
  [ "$status" -eq 0 ] || exit "$status"
}
# The web libraries, while the native builds and tests leave a core idle (their configure steps
# and the fuzzing are one process each).
aside build-web/deps.log scripts/web/build-deps.sh
deps=$!
windows=""
trap 'for job in $deps $windows; do kill -- "-$job" 2>/dev/null || true; done' EXIT
trap 'exit 130' INT TERM

# Each phase's start, with the minutes since the run began and the disk space left, so that a
# slow run shows where and a full disk shows when (a run takes about 3.5 GB besides the caches).
start=$(date +%s)
phase() {
  free=$(df -Pk . | awk 'NR == 2 { printf "%.1f", $4 / 1048576 }')
  echo "== $1 (at $((($(date +%s) - start) / 60)) min $((($(date +%s) - start) % 60)) s, $free GB free)"
}

phase "sanitizer build"
scripts/install-packages.sh clang-14 libclang-rt-14-dev
scripts/setup.sh clang
phase "sanitizer tests"
ctest --preset clang -j "$tests"
phase "fuzzing, the Windows version building beside it"
# The fuzzer is one process: the Windows build takes the other core meanwhile.
aside build-windows/build.log scripts/build-windows.sh
windows=$!
scripts/fuzz.sh 60 clang
phase "windows"
await "$windows" build-windows/build.log
windows=""
scripts/windows/test.sh

phase "waiting for the web libraries"
await "$deps" build-web/deps.log
deps=""
phase "web"
scripts/web/test.sh
phase "release build"

scripts/setup.sh release
phase "release tests"
ctest --preset release -j "$tests"
phase "done"
