#!/bin/sh
# The layers of the tree, checked by their includes: the platform knows nothing of the game,
# only the platform reaches SDL and curl, and the game's model draws nothing.
# Prints every include that breaks a rule and fails when there is one.
set -eu
cd "$(dirname "$0")/.."

status=0
# $1: what is wrong; $2: the folders searched; $3: an extended regular expression for the
# include lines that are not allowed there.
forbid() {
  found=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' "$3" $2 2>/dev/null || true)
  if [ -n "$found" ]; then
    printf '%s:\n%s\n' "$1" "$found"
    status=1
  fi
}

game_dirs=$(ls -d src/*/ | grep -v '^src/platform/$' | tr '\n' ' ')
forbid "game code included by the platform" src/platform \
  '#include "(mod|scene|ui|game)/|#include "(app|config|shell)\.h"'
forbid "SDL or curl outside the platform" "$game_dirs src/main.cpp src/app.cpp src/shell.cpp src/config.cpp" \
  '#include [<"](SDL[^>"]*|SDL2/[^>"]*|curl/[^>"]*)[>"]'
if [ -d src/game ]; then
  forbid "rendering in the game's model" src/game \
    '#include "platform/(display_object|stage|renderer|shapes|scroll_view|transitions|sdl/|web/)'
fi
[ "$status" -eq 0 ] && echo "layering: every include keeps to its layer"
exit "$status"
