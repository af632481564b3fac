# Sourced by scripts/web/build-deps.sh and scripts/windows/build-deps.sh: what their builds of
# Debian's source packages into the user's cache share. The caller sets kind (the cache folder's
# name before its key), link (the clone's link to the prefix), sources (the source packages) and
# jobs, and defines tools_key, which prints the versions of its compilers and hashes its own files.
cache=${BRIMBLE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brimble-binary}

key() {
  for p in $sources; do
    apt-cache showsrc --only-source "$p" 2>/dev/null | sed -n "s/^Version: /$p /p"
  done
  tools_key
  sha256sum scripts/deps-common.sh
}

# use KEY: sets the folders of the libraries built for KEY.
use() {
  deps=$cache/$kind-deps-$(printf '%s\n' "$1" | sha256sum | cut -c1-16)
  prefix=$deps/prefix
  stage=$deps/prefix.new
  src=$deps/src
  build=$deps/build
  logs=$deps/logs
}

# link_prefix: points the clone's link at the libraries (replacing a folder of an older build).
link_prefix() {
  [ -L "$link" ] || rm -rf "$link"
  mkdir -p "${link%/*}"
  ln -sfn "$prefix" "$link"
}

# linked_if_built KEY: links the clone to the libraries built for KEY, if they are complete.
linked_if_built() {
  use "$1"
  [ -f "$prefix/.key" ] && [ "$(cat "$prefix/.key")" = "$1" ] || return 1
  link_prefix
  echo "deps: up to date in $prefix"
}

# source_lists: makes Debian's source packages known to apt. apt takes one command at a time,
# and scripts/test.sh installs packages and builds the other libraries meanwhile.
source_lists() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  exec 8>"${TMPDIR:-/tmp}/brimble-apt.lock"
  flock 8
  # apt-get source needs a deb-src entry; the machine's sources list binary packages only.
  if ! apt-get update --print-uris 2>/dev/null | grep -q '/dists/bookworm/main/source/Sources'; then
    echo "deps: adding deb-src for bookworm"
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
      'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
      $sudo tee /etc/apt/sources.list.d/brimble-deb-src.sources >/dev/null
  fi
  if ! apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; then
    $sudo apt-get update -qq
  fi
  exec 8>&-
}

# step NAME COMMAND...: runs COMMAND into NAME's log and shows the log's tail when it fails.
step() {
  local name=$1
  shift
  if ! "$@" >>"$logs/$name.log" 2>&1; then
    echo "deps: $name failed; the end of ${logs#"$root"/}/$name.log:" >&2
    tail -n 30 "$logs/$name.log" >&2
    exit 1
  fi
}

# srcdir PACKAGE: the unpacked source tree of a Debian source package.
srcdir() {
  local dirs=("$src/$1"-[0-9]*/)
  echo "${dirs[0]%/}"
}

# version DIR: the upstream version of an unpacked source tree.
version() {
  local v=${1##*-}
  echo "${v%[.+]dfsg}"
}

# start_build: takes the build of the current key (another clone may be at it: it waits, and then
# finds the libraries built), or ends the script if they are there; then fetches the sources
# into a fresh staging prefix. Sets want to the key.
start_build() {
  want=$(key)
  use "$want"
  mkdir -p "$deps"
  exec 9>"$deps/.lock"
  flock 9
  linked_if_built "$want" && exit 0
  rm -rf "$stage" "$build" "$logs"
  mkdir -p "$src" "$build" "$logs" "$stage/lib/pkgconfig"
  # Downloaded files stay for the next rebuild (apt-get source skips them); trees are unpacked anew.
  rm -rf "$src"/*/
  echo "deps: fetching Debian sources"
  # As root apt would download as _apt, which may not write here.
  (cd "$src" && step fetch apt-get source -o APT::Sandbox::User=root $sources)
}

# finish_build: the staging prefix becomes the key's prefix, and the clone links to it.
finish_build() {
  # The prefix's .pc, CMake and config files name the staging directory; point them at the prefix.
  grep -rlIF "$stage" "$stage" | xargs -r sed -i "s|$stage|$prefix|g"
  echo "$want" >"$stage/.key"
  rm -rf "$prefix" "$build" "$src"/*/
  mv "$stage" "$prefix"
  link_prefix
  echo "deps: installed in $prefix"
}
