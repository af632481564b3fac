#!/bin/sh
# Builds the Debian package of the game alone (a release build without tests or benchmarks, in
# build-package/) and leaves it in build/dist/, then reports what lintian finds in it:
#   scripts/package-linux.sh        install with: sudo apt install ./build/dist/brimble-binary_*.deb
set -eu
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev \
  libsdl2-ttf-dev libsdl2-mixer-dev nlohmann-json3-dev libcurl4-openssl-dev dpkg-dev lintian ccache

. scripts/ccache-env.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIMBLE_TESTS=OFF \
  -DBRIMBLE_BENCH=OFF $launcher
cmake --build build-package -j "$(nproc)"
mkdir -p build/dist
(cd build-package && cpack -D CPACK_OUTPUT_FILE_PREFIX="$PWD/../build/dist")
deb=$(ls build/dist/brimble-binary_*.deb)
echo "$deb: $(wc -c <"$deb") bytes"
# Lintian's findings are shown, not fatal: those that remain are explained in the README.
lintian "$deb" || true
