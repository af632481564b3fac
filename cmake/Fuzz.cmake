# The fuzz targets in tests/fuzz link libFuzzer's own main; the game's code that they reach is
# instrumented for its coverage (cmake/Subdirs.cmake), under the sanitizers that BRIMBLE_FUZZ
# turns on.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BRIMBLE_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
endif()
