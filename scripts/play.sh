#!/bin/sh
# Builds the game if needed and starts it in a window; arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh release
exec build/brimble-binary "$@"
