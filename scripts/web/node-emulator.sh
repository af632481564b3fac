#!/bin/sh
# Runs an emscripten-built program under node for CMake (CMAKE_CROSSCOMPILING_EMULATOR).
# emcmake's default passes node a flag node 20 no longer has, and the JS that emscripten 3.1.6
# emits would load its .wasm through node's fetch, which takes no file paths.
exec node --no-experimental-fetch "$@"
