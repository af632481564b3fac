#!/bin/sh
# Installs the Debian packages the game builds with (only the missing ones), then configures and
# builds one of the CMake presets: scripts/setup.sh release|asan.
set -eu
cd "$(dirname "$0")/.."

packages="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libsdl2-mixer-dev nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev
  libbenchmark-dev libcpp-httplib-dev ca-certificates"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

cmake --preset "$1"
cmake --build --preset "$1" -j "$(nproc)"
