#!/bin/sh
# Builds the web version and serves it on this machine, its compressed copies to browsers that take
# them: ./scripts/play-web.sh [PORT]
set -eu
cd "$(dirname "$0")/.."
scripts/build-web.sh
port="${1:-8000}"
echo "Brimble Binary in a browser: http://127.0.0.1:$port/"
exec python3 scripts/web/serve.py --port "$port" build-web/site
