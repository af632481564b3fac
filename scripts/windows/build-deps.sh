#!/bin/bash
# Cross-builds the libraries of the Windows build as static MinGW-w64 libraries, from Debian's own
# source packages. They live outside the clone, in a folder of the user's cache (BRIMBLE_CACHE,
# else $XDG_CACHE_HOME/brimble-binary) named after a key of the source versions, the compiler and
# these files, so every clone on the machine shares them and a run with nothing changed is
# instant and touches no network; build-windows/deps/prefix links to them. BRIMBLE_JOBS caps the
# parallel jobs (all cores by default).
set -eu
cd "$(dirname "$0")/../.."
root=$PWD
link=$root/build-windows/deps/prefix
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triple=x86_64-w64-mingw32
jobs=${BRIMBLE_JOBS:-$(nproc)}
sources="zlib libpng1.6 libjpeg-turbo freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image
  libsdl2-mixer curl googletest nlohmann-json3 cpp-httplib"

kind=windows
tools_key() {
  dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    2>/dev/null || true
  sha256sum scripts/windows/build-deps.sh cmake/mingw-w64-x86_64.cmake
}
. scripts/deps-common.sh

# The compiler first: the key names its version.
scripts/install-packages.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
  mingw-w64-x86-64-dev
linked_if_built "$(key)" && exit 0

scripts/install-packages.sh dpkg-dev cmake ninja-build meson pkg-config make python3
source_lists

# pc NAME PACKAGE [REQUIRES]: SDL's satellite libraries write their .pc file only for a shared
# build, so fill in their template. The prefix holds static libraries only, so their dependencies
# are public: pkg_check_modules' IMPORTED_TARGET, which reads the non-static flags, then links in
# full too.
pc() {
  local dir sdl
  dir=$(srcdir "$2")
  sdl=$(version "$(srcdir libsdl2)")
  sed -e "s|@prefix@|$stage|; s|@exec_prefix@|\${prefix}|; s|@libdir@|\${prefix}/lib|" \
    -e "s|@includedir@|\${prefix}/include|; s|@PACKAGE@|$1|; s|@VERSION@|$(version "$dir")|" \
    -e "s|@SDL_VERSION@|$sdl|; s|^Requires: .*|&${3:+, $3}|; s|@PC_REQUIRES@||; s|@PC_LIBS@||" \
    "$dir/$1.pc.in" >"$stage/lib/pkgconfig/$1.pc"
}

# cmake_build NAME PACKAGE OPTION...: configures, builds and installs one CMake project.
cmake_build() {
  local name=$1 dir
  dir=$(srcdir "$2")
  shift 2
  echo "deps: building $name $(version "$dir") ..."
  step "$name" cmake -S "$dir" -B "$build/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBRIMBLE_WINDOWS_DEPS="$stage" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DBUILD_SHARED_LIBS=OFF "$@"
  step "$name" cmake --build "$build/$name" -j "$jobs"
  step "$name" cmake --install "$build/$name"
}

start_build
# Only the prefix's .pc files: the host's would hand the cross compiler Linux libraries.
export PKG_CONFIG_LIBDIR=$stage/lib/pkgconfig
unset PKG_CONFIG_PATH

# zlib's own configure, in a copy of the tree: Debian's tarball has no win32/ folder, and without
# CHOST configure takes the plain static build, which MinGW compiles as it is.
dir=$(srcdir zlib)
echo "deps: building zlib $(version "$dir") ..."
cp -a "$dir" "$build/zlib"
(cd "$build/zlib" &&
  step zlib env CC=$triple-gcc-posix AR=$triple-ar RANLIB=$triple-ranlib CFLAGS=-O2 \
    ./configure --static --prefix="$stage" &&
  step zlib make -j "$jobs" libz.a && step zlib make install)

cmake_build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
# No nasm here, so no SIMD code.
cmake_build libjpeg libjpeg-turbo -DENABLE_SHARED=0 -DWITH_SIMD=0 -DWITH_TURBOJPEG=0
# Without the system zlib FreeType compiles in its own copy, whose symbols clash with libz.a.
cmake_build freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# HarfBuzz builds with meson alone; Open Sans kerns only through GPOS, which FreeType alone
# ignores, so without it text is laid out narrower than on Linux.
dir=$(srcdir harfbuzz)
echo "deps: building harfbuzz $(version "$dir") ..."
cat >"$build/meson-cross.txt" <<EOF
[binaries]
c = '$triple-gcc-posix'
cpp = '$triple-g++-posix'
ar = '$triple-gcc-ar-posix'
strip = '$triple-strip'
windres = '$triple-windres'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = '$stage/lib/pkgconfig'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
step harfbuzz meson setup "$build/harfbuzz" "$dir" --cross-file "$build/meson-cross.txt" \
  --prefix="$stage" --libdir=lib --buildtype=release -Ddefault_library=static \
  -Dfreetype=enabled -Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled \
  -Dicu=disabled -Dgraphite2=disabled -Dgdi=disabled -Ddirectwrite=disabled -Dtests=disabled \
  -Dintrospection=disabled -Ddocs=disabled -Dbenchmark=disabled
step harfbuzz ninja -C "$build/harfbuzz" -j "$jobs"
step harfbuzz meson install -C "$build/harfbuzz"

cmake_build SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build SDL2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON
pc SDL2_ttf libsdl2-ttf "freetype2 harfbuzz"
cmake_build SDL2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
pc SDL2_image libsdl2-image "libpng16 libjpeg"
# MP3 through dr_mp3, which Debian's tree keeps; WAV is built in.
cmake_build SDL2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
pc SDL2_mixer libsdl2-mixer
# Windows' own TLS and certificate store (schannel); the game speaks HTTP(S) alone.
cmake_build curl curl -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_SCHANNEL=ON \
  -DCURL_USE_OPENSSL=OFF -DHTTP_ONLY=ON -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
  -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF \
  -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DENABLE_UNICODE=ON -DENABLE_MANUAL=OFF \
  -DCURL_DISABLE_LDAP=ON
cmake_build googletest googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
cmake_build nlohmann-json nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON \
  -DJSON_MultipleHeaders=OFF
# The tests' loopback HTTP server: one header, found by pkg-config as on Linux.
dir=$(srcdir cpp-httplib)
echo "deps: installing cpp-httplib $(version "$dir") ..."
install -D -m 644 "$dir/httplib.h" "$stage/include/httplib.h"
printf '%s\n' "prefix=$stage" 'includedir=${prefix}/include' '' 'Name: cpp-httplib' \
  'Description: A C++ HTTP/HTTPS server and client library' "Version: $(version "$dir")" \
  'Cflags: -I${includedir}' 'Libs: -lws2_32' >"$stage/lib/pkgconfig/cpp-httplib.pc"

# Each library's licence as Debian gives it, for the packages that ship the game.
for p in $sources; do
  install -D -m 644 "$(srcdir "$p")/debian/copyright" "$stage/share/licenses/$p/copyright"
done

finish_build
