#!/bin/sh
# Builds the web version into build-web/site/: the WebAssembly libraries first when they are
# missing or out of date (installing the Debian packages they need), then the game, and last the
# site's file list, service worker and compressed copies (brotli's besides gzip's).
set -eu
cd "$(dirname "$0")/.."
scripts/web/build-deps.sh
scripts/install-packages.sh brotli fonttools
scripts/install-packages.sh ccache
. scripts/ccache-env.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web $launcher >/dev/null
cmake --build --preset web -j "$(nproc)"
