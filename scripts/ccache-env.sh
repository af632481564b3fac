# Sourced by the build scripts: compiles through ccache when it is installed, so that a second
# build of the same sources (another preset's, another clone's, after a clean) takes no compiler
# time. em++ works behind it as well. Sets $launcher to the flags for cmake's configure step;
# CCACHE_BASEDIR lets clones at other paths share the cache's entries.
launcher=""
if command -v ccache >/dev/null 2>&1; then
  launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
fi
