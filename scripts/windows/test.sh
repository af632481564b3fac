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
ctest --preset windows -j "$(nproc)"
