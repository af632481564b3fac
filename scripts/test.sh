#!/bin/sh
# Builds and runs every test: first under AddressSanitizer and UndefinedBehaviorSanitizer, then
# built with clang 14 (the web build's compiler), then a minute of fuzzing the file loaders, then
# the web version in a headless browser, then the release build, whose ctest summary ends the run;
# each suite packs its build tree into a .deb and plays it unpacked (package_test, about 3 s).
set -eu
cd "$(dirname "$0")/.."
jobs="$(nproc)"
# Warnings are errors here, in every build of the run.
export BRIMBLE_WERROR=1

scripts/setup.sh asan
ctest --preset asan -j "$jobs"

scripts/install-packages.sh clang-14
scripts/setup.sh clang
ctest --preset clang -j "$jobs"

scripts/fuzz.sh 60

scripts/windows/test.sh
scripts/web/test.sh

scripts/setup.sh release
ctest --preset release -j "$jobs"
