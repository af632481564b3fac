# What `cmake --install` lays out under a prefix, and the .deb that CPack makes of it: the game,
# its resources, a menu entry, AppStream metadata, icons and the Debian documents. Tests,
# benchmarks and tools stay in the build tree.
include(GNUInstallDirs)

set(BRIMBLE_MAINTAINER "Brimble Binary maintainers <maintainers@users.noreply.c-seed-1d495b99.example>"
  CACHE STRING "The package's maintainer, as Name <address>")
# The project's own commit domain, reversed; a publisher with a domain of its own names it here.
set(BRIMBLE_APP_ID "example.c_seed_1d495b99.brimble_binary" CACHE STRING "The AppStream component id")
# Software centres show screenshots only from a web address; the pictures are installed beside the
# resources, and the metadata lists them once a publisher names where they are served.
set(BRIMBLE_SCREENSHOT_URL "" CACHE STRING "The web folder that serves share/brimble-binary/screenshots")
# The day of this version's release, for the metadata and the changelog.
set(BRIMBLE_RELEASE_DATE "2026-12-25")

set(_pkg ${PROJECT_SOURCE_DIR}/packaging/linux)
set(_gen ${PROJECT_BINARY_DIR}/packaging)
set(_data ${CMAKE_INSTALL_DATADIR}/brimble-binary)
set(_screenshots game_screen_1600x1200.png board_6x6_in_play.png game_results_480x800.png)
set(_captions "A puzzle in play" "Animals on a six by six board" "A puzzle solved")

set(BRIMBLE_SCREENSHOTS_XML "")
if(NOT BRIMBLE_SCREENSHOT_URL STREQUAL "")
  if(NOT BRIMBLE_SCREENSHOT_URL MATCHES "^https?://[^\"<>& ]+$")
    message(FATAL_ERROR "BRIMBLE_SCREENSHOT_URL wants an http:// or https:// address")
  endif()
  string(APPEND BRIMBLE_SCREENSHOTS_XML "\n  <screenshots>")
  set(_type " type=\"default\"")
  foreach(shot caption IN ZIP_LISTS _screenshots _captions)
    string(APPEND BRIMBLE_SCREENSHOTS_XML "\n    <screenshot${_type}>\n      <caption>${caption}</caption>"
      "\n      <image>${BRIMBLE_SCREENSHOT_URL}/${shot}</image>\n    </screenshot>")
    set(_type "")
  endforeach()
  string(APPEND BRIMBLE_SCREENSHOTS_XML "\n  </screenshots>")
endif()
# A build that names an analytics endpoint collects anonymous usage records; otherwise nothing.
set(BRIMBLE_OARS_XML "")
if(NOT BRIMBLE_ANALYTICS_URL STREQUAL "")
  set(BRIMBLE_OARS_XML "\n    <content_attribute id=\"social-info\">mild</content_attribute>\n  ")
endif()
configure_file(${_pkg}/metainfo.xml.in ${_gen}/${BRIMBLE_APP_ID}.metainfo.xml @ONLY)

# A Debian changelog's date is in RFC 2822 form, at noon so that no time zone moves the day.
execute_process(COMMAND date -u -R -d "${BRIMBLE_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE BRIMBLE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${_pkg}/changelog.in ${_gen}/changelog @ONLY)
# gzip -n: no name or time stamp inside, so the package is the same on every build.
add_custom_command(OUTPUT ${_gen}/changelog.gz
  COMMAND gzip -9nc ${_gen}/changelog > ${_gen}/changelog.gz
  DEPENDS ${_gen}/changelog VERBATIM)
add_custom_target(brimble_changelog ALL DEPENDS ${_gen}/changelog.gz)

configure_file(${_pkg}/copyright.in ${_gen}/copyright @ONLY)
file(READ ${PROJECT_SOURCE_DIR}/resources/LICENSES.md _licences)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/LICENSES.md)
file(APPEND ${_gen}/copyright "${_licences}")

install(TARGETS brimble-binary RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources DESTINATION ${_data})
list(TRANSFORM _screenshots PREPEND ${PROJECT_SOURCE_DIR}/tests/golden/expected/)
install(FILES ${_screenshots} DESTINATION ${_data}/screenshots)
install(FILES ${_pkg}/brimble-binary.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_gen}/${BRIMBLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${_pkg}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# Compressed like the changelog, as Debian keeps its manual pages.
add_custom_command(OUTPUT ${_gen}/brimble-binary.6.gz
  COMMAND gzip -9nc ${_pkg}/brimble-binary.6 > ${_gen}/brimble-binary.6.gz
  DEPENDS ${_pkg}/brimble-binary.6 VERBATIM)
add_custom_target(brimble_manual ALL DEPENDS ${_gen}/brimble-binary.6.gz)
install(FILES ${_gen}/brimble-binary.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_gen}/copyright ${_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brimble-binary)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimble-binary)
set(CPACK_PACKAGE_VENDOR "Brimble Binary maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "logic puzzle game for children")
set(CPACK_PACKAGE_DESCRIPTION "A board to fill with two kinds of animals by three rules: no three
of a kind in a row, as many of each in every row and column, no two rows or
columns alike. Helpers fill a square, check for errors or show the answer, and
every move can be taken back. No accounts, no advertising; usage records are
sent only where the build or the player names a place for them.")
set(CPACK_PACKAGE_CONTACT "${BRIMBLE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRIMBLE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian's names for the libraries the binary links, from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
