# Open Sans for tests and benchmarks: the game's own copy, else Debian's fonts-open-sans.
set(_open_sans_dirs ${PROJECT_SOURCE_DIR}/resources/fonts /usr/share/fonts/truetype/open-sans)
# Files of this machine, for the tests that run here (under an emulator too).
find_file(BRIMBLE_OPEN_SANS_REGULAR NAMES OpenSans.ttf OpenSans-Regular.ttf PATHS ${_open_sans_dirs}
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(BRIMBLE_OPEN_SANS_BOLD NAMES OpenSans-Bold.ttf PATHS ${_open_sans_dirs} NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)

# Gives the target BRIMBLE_OPEN_SANS_REGULAR and BRIMBLE_OPEN_SANS_BOLD as paths ("" when missing).
function(brimble_use_open_sans target)
  set(regular "${BRIMBLE_OPEN_SANS_REGULAR}")
  set(bold "${BRIMBLE_OPEN_SANS_BOLD}")
  if(NOT regular)
    set(regular "")
  endif()
  if(NOT bold)
    set(bold "")
  endif()
  target_compile_definitions(${target} PRIVATE BRIMBLE_OPEN_SANS_REGULAR="${regular}"
                                               BRIMBLE_OPEN_SANS_BOLD="${bold}")
endfunction()
