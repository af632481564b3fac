#!/bin/sh
# The browser tests: builds the web version, then drives it in Debian's headless Chromium with
# playwright-core (node's test runner), on loopback only.
set -eu
cd "$(dirname "$0")/../.."

scripts/install-packages.sh chromium
# Node.js often comes from elsewhere than Debian (with its own npm); only a machine without it
# gets Debian's.
command -v npm >/dev/null 2>&1 || scripts/install-packages.sh nodejs npm

scripts/build-web.sh
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
npm test
