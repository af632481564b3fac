#!/bin/sh
# Builds the Windows version into build-windows/: the static MinGW-w64 libraries first when they
# are missing or out of date (scripts/windows/build-deps.sh, installing the Debian packages they
# need), then the game, its tests and, in build-windows/dist/, the zip and the installer.
set -eu
cd "$(dirname "$0")/.."
scripts/windows/build-deps.sh
scripts/install-packages.sh nsis zip ccache lld
. scripts/ccache-env.sh
cmake --preset windows $launcher >/dev/null
cmake --build --preset windows -j "$(nproc)"
