#!/bin/sh
# The browser tests: builds the web version, then drives it in Debian's headless Chromium with
# playwright-core (node's test runner), on loopback only.
set -eu
cd "$(dirname "$0")/../.."

missing=""
command -v chromium >/dev/null 2>&1 || missing="$missing chromium"
command -v npm >/dev/null 2>&1 || missing="$missing nodejs npm"
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

scripts/build-web.sh
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
npm test
