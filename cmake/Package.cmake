# `cpack -G DEB` in a build folder makes a Debian package of the installed tree. Its library
# dependencies are read from the binary by dpkg-shlibdeps, so they match what it was linked with.
set(CPACK_PACKAGE_NAME "pinfall")
set(CPACK_PACKAGE_VENDOR "The Pinfall developers")
set(PINFALL_PACKAGE_CONTACT "The Pinfall developers <pinfall@users.noreply.invalid>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")
set(CPACK_PACKAGE_CONTACT "${PINFALL_PACKAGE_CONTACT}")

# The changelog's entry carries the release day in the form Debian's changelogs use.
execute_process(COMMAND date -u -R -d "${PINFALL_RELEASE_DATE}" OUTPUT_VARIABLE PINFALL_RELEASE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _date_rc)
if(NOT _date_rc EQUAL 0)
  message(FATAL_ERROR "date cannot read PINFALL_RELEASE_DATE ${PINFALL_RELEASE_DATE}")
endif()
configure_file("${_dist}/changelog.in" "${_gen}/changelog" @ONLY)
add_custom_command(OUTPUT "${_gen}/changelog.gz"
  COMMAND gzip -9nfk "${_gen}/changelog"
  DEPENDS "${_gen}/changelog" VERBATIM)
add_custom_target(pinfall_changelog ALL DEPENDS "${_gen}/changelog.gz")
install(FILES "${_gen}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual screw-puzzle game")
# Package tools show the description as written: its lines stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
Each level is a stack of coloured glass bars pinned to the board by screws.
Tap a screw that no higher bar covers: it flies into the toolbox of its colour
and shape, or into a short holding row. Fill every toolbox to win, run out of
holding slots and you lose. 205 levels and more made on the fly, boosters,
hearts and coins, in a portrait window played with a mouse or a touch screen.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded when first used, so the binary does not name them and dpkg-shlibdeps cannot find them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.18), libsdl2-image-2.0-0, libsdl2-ttf-2.0-0 (>= 2.0.18), libsdl2-mixer-2.0-0, libsqlite3-0 (>= 3.36.0)")
include(CPack)
