#!/bin/bash
# Builds the libraries of the web build as static WebAssembly libraries with Debian's emscripten,
# from Debian's own source packages. They live outside the clone, in a folder of the user's cache
# (BRIMBLE_CACHE, else $XDG_CACHE_HOME/brimble-binary) named after a key of the source versions,
# the emscripten version and these scripts, so every clone on the machine shares them and a run
# with nothing changed is instant and touches no network; build-web/deps/prefix links to them.
set -eu
cd "$(dirname "$0")/../.."
root=$PWD
link=$root/build-web/deps/prefix
emulator=$root/scripts/web/node-emulator.sh
jobs=$(nproc)
sources="zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer
  nlohmann-json3"

kind=web
tools_key() {
  dpkg-query -W -f='${Package} ${Version}\n' emscripten 2>/dev/null || true
  sha256sum scripts/web/build-deps.sh scripts/web/node-emulator.sh
}
. scripts/deps-common.sh

linked_if_built "$(key)" && exit 0

scripts/install-packages.sh emscripten dpkg-dev cmake ninja-build pkg-config make python3
source_lists

# emcc's JS optimizer needs Debian's acorn module.
export NODE_PATH=/usr/share/nodejs
# pc NAME PACKAGE [REQUIRES]: SDL's satellite libraries write their .pc file only for a shared
# build, so fill in their template. The prefix holds static libraries only, so their dependencies
# are public, as in FreeType's static .pc: pkg_check_modules' IMPORTED_TARGET, which reads the
# non-static flags, then links in full too. The archive goes by its path, since emcc takes
# -lSDL2_mixer for its own SDL2_mixer port.
pc() {
  local dir sdl
  dir=$(srcdir "$2")
  sdl=$(version "$(srcdir libsdl2)")
  sed -e "s|@prefix@|$stage|; s|@exec_prefix@|\${prefix}|; s|@libdir@|\${prefix}/lib|" \
    -e "s|@includedir@|\${prefix}/include|; s|@PACKAGE@|$1|; s|@VERSION@|$(version "$dir")|" \
    -e "s|@SDL_VERSION@|$sdl|; s|^Requires: .*|&${3:+, $3}|; s|@PC_REQUIRES@||; s|@PC_LIBS@||" \
    -e "s|-l$1\$|\${libdir}/lib$1.a|" "$dir/$1.pc.in" >"$stage/lib/pkgconfig/$1.pc"
}

# For size, as the game's own code: the libraries arrive before the first frame, and their
# decoders run while the splash shows, one picture a task.
optimise=-Oz

# cmake_build NAME PACKAGE OPTION...: configures, builds and installs one CMake project.
cmake_build() {
  local name=$1 dir
  dir=$(srcdir "$2")
  shift 2
  echo "deps: building $name $(version "$dir") ..."
  step "$name" emcmake cmake -S "$dir" -B "$build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$optimise -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$optimise -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DBUILD_SHARED_LIBS=OFF "$@"
  step "$name" cmake --build "$build/$name" -j "$jobs"
  step "$name" cmake --install "$build/$name"
}

start_build
# Only the prefix's .pc files: the host's would hand emcc native libraries and /usr/include.
export PKG_CONFIG_LIBDIR=$stage/lib/pkgconfig
unset PKG_CONFIG_PATH

# zlib's CMake build fails on Debian's tarball; its own configure works, in a copy of the tree.
dir=$(srcdir zlib)
echo "deps: building zlib $(version "$dir") ..."
cp -a "$dir" "$build/zlib"
(cd "$build/zlib" && step zlib env CFLAGS=$optimise emconfigure ./configure --static --prefix="$stage" &&
  step zlib emmake make -j "$jobs" libz.a && step zlib emmake make install)

cmake_build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF
# libjpeg-turbo has no SIMD code for wasm.
cmake_build libjpeg libjpeg-turbo -DENABLE_SHARED=0 -DWITH_SIMD=0 -DWITH_TURBOJPEG=0
# The game draws TrueType fonts only: FreeType's other font drivers, their helpers and its SDF and
# SVG renderers stay out of its module list, so that the linker leaves their code out too.
cat >"$(srcdir freetype)/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
# Without the system zlib FreeType compiles in its own copy, whose symbols clash with libz.a.
cmake_build freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# No threads: they need SharedArrayBuffer, which a page only has when served cross-origin isolated.
# Nor YUV textures, run-length encoded surfaces or blits from pictures of under 8 bits a pixel,
# which the game never makes (SDL_image unpacks such PNGs to 8 bits). SDL's own iconv, which
# knows the Unicode encodings the game's text is in: the C library's brings 170 KB of tables for
# Chinese, Japanese and Korean legacy encodings.
cmake_build SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HIDAPI=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_SYSTEM_ICONV=OFF \
  -DCMAKE_C_FLAGS="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0"
cmake_build SDL2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
pc SDL2_ttf libsdl2-ttf freetype2
# The game saves PNG screenshots only; JPEG's encoder stays out, with the encoder's functions
# that SDL_image's start-up takes whether it saves JPEGs or not.
sed -i -E '/FUNCTION_LOADER\(jpeg_(CreateCompress|start_compress|set_quality|set_defaults|write_scanlines|finish_compress|destroy_compress),/d' \
  "$(srcdir libsdl2-image)/IMG_jpg.c"
cmake_build SDL2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
pc SDL2_image libsdl2-image "libpng16 libjpeg"
# MP3 through dr_mp3, which Debian's tree keeps; WAV is built in.
cmake_build SDL2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
pc SDL2_mixer libsdl2-mixer
cmake_build nlohmann-json nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON \
  -DJSON_MultipleHeaders=OFF

# libjpeg-turbo's command-line tools are of no use here.
rm -f "$stage"/bin/*.js
finish_build
