#!/bin/sh
# Installs those of the named Debian packages that are missing: scripts/install-packages.sh PKG...
set -eu
missing=""
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -n "$missing" ] || exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The web libraries build beside the native builds (scripts/test.sh); apt takes one at a time.
exec 8>"${TMPDIR:-/tmp}/brimble-apt.lock"
flock 8
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
