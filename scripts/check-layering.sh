#!/bin/sh
# What the build cannot see of the layers: each room's include path holds only the rooms it may
# use, but system headers are in reach of all. Only the back ends reach SDL, curl, Xlib or the
# browser; the engine reaches no operating system either; the game's model draws nothing.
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

back_end_headers='#include [<"](SDL[^>"]*|SDL2/[^>"]*|curl/[^>"]*|X11/[^>"]*|emscripten[^>"]*)[>"]'
not_back_ends=$(ls -d src/*/ | grep -v '^src/backends/$' | tr '\n' ' ')
forbid "SDL, curl, Xlib or emscripten outside the back ends" "$not_back_ends src/*.cpp src/*.h" \
  "$back_end_headers"
forbid "an operating system's header in the engine" src/engine \
  '#include <(unistd|fcntl|pthread|signal|dlfcn|execinfo|malloc|pwd|windows|io)\.h>|#include <sys/'
if [ -d src/game ]; then
  forbid "rendering in the game's model" src/game \
    '#include "(engine/(display_object|stage|renderer|shapes|scroll_view|text_field|transitions|scene_manager)\.h|backends/)'
fi
[ "$status" -eq 0 ] && echo "layering: every include keeps to its layer"
exit "$status"
