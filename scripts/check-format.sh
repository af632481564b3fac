#!/bin/sh
# Fails when a C++ file of the tree is not formatted as .clang-format says; prints the places.
set -eu
cd "$(dirname "$0")/.."
find src tests tools bench \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) \
  -not -path '*/node_modules/*' -print0 | xargs -0 clang-format --dry-run -Werror
echo "format: every file as .clang-format says"
