#!/bin/sh
# The .deb as a player gets it: packed from this build tree, unpacked into a scratch root, its
# menu entry and metadata validated, and played headless from another folder, with the
# resources found beside the unpacked binary rather than in the source tree.
#   package_test.sh BUILD_DIR SCRATCH_DIR      (exits 77, skipped, without dpkg-deb)
set -eu
build=$1
scratch=$2
command -v dpkg-deb >/dev/null 2>&1 || { echo "no dpkg-deb: not a Debian system"; exit 77; }
for tool in cpack dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
done
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch/elsewhere" "$scratch/documents"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" -D CPACK_OUTPUT_FILE_PREFIX="$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
set -- "$scratch"/brimble-binary_*.deb
deb=$1
[ -f "$deb" ] || fail "no .deb in $scratch"

# Debian's names for the shared libraries, found by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libsdl2-2.0-0*libsdl2-ttf*) ;; *) fail "Depends lacks SDL's packages: $depends" ;; esac
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
# The game alone: no test, benchmark or tool binaries.
[ "$(ls "$root/usr/bin")" = brimble-binary ] || fail "usr/bin holds $(ls "$root/usr/bin" | tr '\n' ' ')"
for size in 48 64 128 256 512; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/brimble-binary.png" ] || fail "no $size px icon"
done
for doc in copyright changelog.gz; do
  [ -s "$root/usr/share/doc/brimble-binary/$doc" ] || fail "no $doc"
done

desktop-file-validate "$root/usr/share/applications/brimble-binary.desktop" || fail "desktop entry"
set -- "$root"/usr/share/metainfo/*.metainfo.xml
[ -f "$1" ] || fail "no AppStream metadata"
appstreamcli validate --no-net "$1" || fail "AppStream metadata"

# Played from a folder that is neither the build tree nor the package root.
cd "$scratch/elsewhere"
printf 'wait 2500\ntap 140 260\nwait 800\ndump %s\nquit\n' "$scratch/game.json" >"$scratch/play.txt"
"$root/usr/bin/brimble-binary" --headless --script "$scratch/play.txt" --documents "$scratch/documents" \
  --trace "$scratch/trace.jsonl" --analytics-url http://127.0.0.1:9 || fail "the unpacked game ended with status $?"
grep -q '"kind":"scene","name":"scene.game"' "$scratch/trace.jsonl" || fail "the puzzle never opened"
grep -q '"id": "btn_reset"' "$scratch/game.json" || fail "the dump shows no game screen"

# Its resources are the package's: without the package's puzzles it stops and names them, though
# the source tree it was built from still has them.
puzzles="$root/usr/share/brimble-binary/resources/data/puzzles.json"
rm "$puzzles"
status=0
"$root/usr/bin/brimble-binary" --headless --script "$scratch/play.txt" --documents "$scratch/documents" \
  --analytics-url http://127.0.0.1:9 2>"$scratch/stderr.txt" || status=$?
[ "$status" -eq 1 ] || fail "without its puzzles the game ended with status $status"
grep -qF "$puzzles" "$scratch/stderr.txt" || fail "the message names another file: $(cat "$scratch/stderr.txt")"
echo "package: $(basename "$deb"), $(wc -c <"$deb") bytes, played from $scratch/elsewhere"
