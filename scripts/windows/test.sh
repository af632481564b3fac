#!/bin/sh
# The Windows phase of the full test run: builds the Windows version (its libraries only when
# they are not cached yet), then runs its whole suite under wine, the installer's test among it.
set -eu
cd "$(dirname "$0")/../.."
scripts/install-packages.sh wine64
scripts/build-windows.sh
# The build tree's own prefix, made and booted before the tests, with its server kept for the
# run: the first program of a new prefix starts wine's services, which would otherwise inherit
# (and hold open) the output of whichever test started them.
export WINEPREFIX="$PWD/build-windows/wine"
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
WINEDEBUG=-all /usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1
# Under load, wine once failed to start a test program at all (no output, 0.01 s, passing on
# each of 25 reruns): a failed test runs once more, and only one that fails twice fails the run.
# The same tests run natively in the other builds, where nothing is retried.
ctest --preset windows -j "$(nproc)" --repeat until-pass:2
