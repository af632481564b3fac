#!/bin/sh
# Installs the game with its installer's silent mode into a wine prefix of its own, checks what a
# per-user install leaves (the program in %LOCALAPPDATA%\Programs, a Start-menu entry, an entry
# among the installed apps), plays a move with the installed program from another folder, then
# uninstalls and checks that only the progress stays.
# installer_test.sh SETUP.exe SCRATCH
set -eu
setup=$1
scratch=$2
emulator="$(cd "$(dirname "$0")/../.." && pwd)/scripts/windows/wine-emulator.sh"
fail() {
  echo "installer_test: $*" >&2
  exit 1
}
[ -f "$setup" ] || fail "no installer at $setup"
rm -rf "$scratch"
mkdir -p "$scratch"
export BRIMBLE_WINEPREFIX="$scratch/prefix"
mkdir -p "$BRIMBLE_WINEPREFIX"
wine() { "$emulator" "$@" </dev/null; }
# Waits until every program of the prefix has ended and its server with them.
settled() { WINEPREFIX=$BRIMBLE_WINEPREFIX /usr/lib/wine/wineserver -w; }
trap 'WINEPREFIX=$BRIMBLE_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
# The prefix's first program starts wine's services: with no output of the test's to hold.
wine wineboot -i >/dev/null 2>&1

wine "$setup" /S
settled
user=$(ls "$BRIMBLE_WINEPREFIX/drive_c/users" | grep -v '^Public$' | head -n 1)
home="$BRIMBLE_WINEPREFIX/drive_c/users/$user"
installed="$home/AppData/Local/Programs/Brimble Binary"
for f in brimble-binary.exe uninstall.exe resources/data/puzzles.json resources/LICENSES.md \
  licenses/libsdl2.txt; do
  [ -f "$installed/$f" ] || fail "not installed: $f"
done
menu="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Brimble Binary.lnk"
[ -f "$menu" ] || fail "no Start-menu entry"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\BrimbleBinary'
wine reg query "$key" /v DisplayVersion 2>/dev/null | grep -q 'REG_SZ' || fail "no entry among the installed apps"

# Played from another folder: the resources are the ones beside the installed program.
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
printf 'wait 2600\ntap 140 260\nwait 800\ndump game.json\n' >script.txt
wine "$installed/brimble-binary.exe" --headless --script script.txt --trace trace.jsonl \
  --analytics-url http://127.0.0.1:9 || fail "the installed game did not run"
grep -q '"scene.game"' trace.jsonl || fail "the installed game opened no puzzle"
grep -q 'Programs/Brimble Binary/resources/audio' trace.jsonl ||
  fail "the sounds did not come from the installed resources"
progress="$home/AppData/Roaming/brimble-binary"
[ -f "$progress/settings.json" ] || fail "no progress kept in %APPDATA%"

# The uninstaller runs on from a copy of itself in the temporary folder.
wine "$installed/uninstall.exe" /S
settled
[ ! -e "$installed/brimble-binary.exe" ] || fail "the program stayed"
[ ! -e "$installed/resources" ] || fail "the resources stayed"
[ ! -e "$menu" ] || fail "the Start-menu entry stayed"
if wine reg query "$key" >/dev/null 2>&1; then fail "the installed apps still list it"; fi
[ -f "$progress/settings.json" ] || fail "the uninstaller removed the progress"
ls "$progress"/game*.json >/dev/null 2>&1 || fail "the uninstaller removed the saved game"
rm -rf "$scratch"
echo "installer_test: installed, played and uninstalled; the progress stayed"
