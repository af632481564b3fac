#!/bin/sh
# Builds the web version and serves it on this machine: ./scripts/play-web.sh [PORT]
set -eu
cd "$(dirname "$0")/.."
scripts/build-web.sh
port="${1:-8000}"
echo "Brimble Binary in a browser: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
