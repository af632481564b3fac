# The fuzz targets in tests/fuzz link libFuzzer's own main; the code they reach is instrumented
# for its coverage, under the sanitizers that BRIMBLE_FUZZ turns on.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BRIMBLE_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)
