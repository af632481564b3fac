#!/bin/bash
# Packs the Windows build into OUT (build-windows/dist/, as the build's windows_dist target calls
# it): scripts/windows/make-dist.sh EXE VERSION DEPS OUT
#   brimble-binary-VERSION-windows-x64.zip  a folder with the stripped program, its resources
#                                           and the licences of everything compiled into it;
#   brimble-binary-VERSION-setup.exe        the NSIS installer of the same folder.
set -eu
exe=$1 version=$2 deps=$3
mkdir -p "$4"
out=$(cd "$4" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
name=brimble-binary-$version
work=$out/.stage
stage=$work/$name
rm -rf "$work"
mkdir -p "$stage/licenses"
x86_64-w64-mingw32-strip -o "$stage/brimble-binary.exe" "$exe"
cp -r "$root/resources" "$stage/resources"
# The libraries inside the program, each with its licence as Debian gives it; MinGW-w64's runtime
# (winpthreads among it) and GCC's support libraries come with the compiler.
for p in zlib libpng1.6 libjpeg-turbo freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image \
  libsdl2-mixer curl nlohmann-json3; do
  cp "$deps/share/licenses/$p/copyright" "$stage/licenses/$p.txt"
done
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc.txt"

zip=$out/$name-windows-x64.zip
setup=$out/$name-setup.exe
rm -f "$zip" "$setup"
(cd "$work" && zip -qrX "$zip" "$name")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$root/packaging/windows/brimble-binary.ico" \
  -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DOUTFILE="$setup" "$root/packaging/windows/installer.nsi"
rm -rf "$work"
echo "dist: $(du -h "$zip" | cut -f1) ${zip#"$root"/}, $(du -h "$setup" | cut -f1) ${setup#"$root"/}"
