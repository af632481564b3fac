#!/bin/sh
# Installs the Debian packages the game builds with (only the missing ones), then configures and
# builds one of the CMake presets: scripts/setup.sh release|asan|clang|fuzz.
set -eu
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev \
  libsdl2-ttf-dev libsdl2-mixer-dev nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev \
  libgmock-dev libbenchmark-dev libcpp-httplib-dev ca-certificates clang-format libxtst-dev \
  xvfb xauth ccache desktop-file-utils appstream dpkg-dev fonttools

. scripts/ccache-env.sh
cmake --preset "$1" $launcher
cmake --build --preset "$1" -j "$(nproc)"
