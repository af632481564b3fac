# Cross-builds for 64-bit Windows with Debian's MinGW-w64 GCC, its posix thread variant (the
# win32 variant's libstdc++ has no std::thread). Libraries come from BRIMBLE_WINDOWS_DEPS, the
# prefix that scripts/windows/build-deps.sh fills; nothing of the build machine's is searched.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_AR ${_triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triple}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${_triple}-strip CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH "")
if(DEFINED ENV{BRIMBLE_WINDOWS_DEPS})
  list(PREPEND CMAKE_FIND_ROOT_PATH $ENV{BRIMBLE_WINDOWS_DEPS})
endif()
if(BRIMBLE_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${BRIMBLE_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
