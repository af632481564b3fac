# The fuzz build: everything instrumented for libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer; the targets in tests/fuzz link the fuzzer's own main. No tests or
# benchmarks, which need neither and would only slow the build.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BRIMBLE_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
endif()
set(BRIMBLE_TESTS OFF CACHE BOOL "" FORCE)
set(BRIMBLE_BENCH OFF CACHE BOOL "" FORCE)
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
