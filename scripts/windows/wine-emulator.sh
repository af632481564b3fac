#!/bin/sh
# Runs a Windows program under wine for CMake (CMAKE_CROSSCOMPILING_EMULATOR) and the scripts:
# 64-bit wine alone, a prefix of the build tree's own (made on first use), no debug chatter.
# BRIMBLE_WINEPREFIX overrides the prefix's folder. Runs in parallel want the prefix's server and
# services started first (scripts/windows/test.sh does), or the services that the first program
# starts hold its caller's output open.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX="${BRIMBLE_WINEPREFIX:-$here/build-windows/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec /usr/lib/wine/wine64 "$@"
