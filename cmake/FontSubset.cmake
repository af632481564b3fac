# The fonts cut down to the characters the game's texts use, for the web's first download
# (scripts/web/subset-font.py): about a tenth of the full fonts' bytes, drawn exactly as they
# are. The desktop ships the full fonts; the tests check the subsets against them.
find_program(BRIMBLE_PYFTSUBSET pyftsubset REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(GLOB BRIMBLE_LANG_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/lang/*.txt)
set(BRIMBLE_FONT_SUBSET_DIR ${PROJECT_BINARY_DIR}/font-subset)
set(BRIMBLE_FONT_SUBSETS "")
set(_subset_script ${PROJECT_SOURCE_DIR}/scripts/web/subset-font.py)
foreach(font OpenSans.ttf OpenSans-Bold.ttf)
  set(out ${BRIMBLE_FONT_SUBSET_DIR}/${font})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRIMBLE_FONT_SUBSET_DIR}
    COMMAND ${_subset_script} ${PROJECT_SOURCE_DIR}/resources/fonts/${font} ${out}
            ${BRIMBLE_LANG_FILES}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/fonts/${font} ${BRIMBLE_LANG_FILES} ${_subset_script}
    COMMENT "Subsetting ${font}"
    VERBATIM)
  list(APPEND BRIMBLE_FONT_SUBSETS ${out})
endforeach()
add_custom_target(brimble_font_subset ALL DEPENDS ${BRIMBLE_FONT_SUBSETS})
