# What `cmake --install` lays out: the game, its assets, desktop integration, the man page and the docs.
# Every path is relative to the prefix, so the installed tree also runs from wherever it is unpacked.
set(CMAKE_INSTALL_DOCDIR "share/doc/pinfall" CACHE PATH "Documentation root (DATAROOTDIR/doc/pinfall)")
include(GNUInstallDirs)
set(PINFALL_APP_ID "org.pinfall.pinfall")
set(_dist "${CMAKE_SOURCE_DIR}/dist/linux")
set(_gen "${CMAKE_BINARY_DIR}/dist")

# The game finds its assets from its own folder, the way they are installed.
file(RELATIVE_PATH PINFALL_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/pinfall/assets")
target_compile_definitions(app_lib PRIVATE PINFALL_INSTALLED_ASSETS="${PINFALL_INSTALLED_ASSETS}")

# Icons: the SVG is the source; the fixed sizes are rasterised from it.
set(_icon_pngs "")
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png "${_gen}/icons/${size}x${size}/pinfall.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_gen}/icons/${size}x${size}"
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -f png -o "${png}" "${_dist}/pinfall.svg"
    DEPENDS "${_dist}/pinfall.svg" VERBATIM)
  list(APPEND _icon_pngs "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

configure_file("${_dist}/pinfall.metainfo.xml.in" "${_gen}/${PINFALL_APP_ID}.metainfo.xml" @ONLY)

# The desktop entry with its menu texts in every language of the catalogues (assets/i18n/LINGUAS).
set(_desktop "${_gen}/pinfall.desktop")
add_custom_command(OUTPUT "${_desktop}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_gen}"
  COMMAND ${MSGFMT} --desktop "--template=${_dist}/pinfall.desktop" -d "${CMAKE_SOURCE_DIR}/assets/i18n" -o "${_desktop}"
  DEPENDS "${_dist}/pinfall.desktop" ${_catalogues} "${CMAKE_SOURCE_DIR}/assets/i18n/LINGUAS" VERBATIM)

# The man page is written from the built game's --help texts. It and the changelog are installed
# compressed, as Debian wants them (-n: no name or time stamp, so a rebuild gives the same bytes).
set(_man "${_gen}/pinfall.6")
add_custom_command(OUTPUT "${_man}.gz"
  COMMAND sh "${_dist}/manpage.sh" "$<TARGET_FILE:pinfall>" "${_dist}/pinfall.6.in" "${PROJECT_VERSION}"
          "${PINFALL_RELEASE_DATE}" "${_man}"
  COMMAND gzip -9nf "${_man}"
  DEPENDS pinfall "${_dist}/manpage.sh" "${_dist}/pinfall.6.in" VERBATIM)

add_custom_target(pinfall_dist ALL DEPENDS ${_icon_pngs} "${_man}.gz" "${_desktop}")

install(TARGETS pinfall RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PINFALL_ASSETS_OUT}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/pinfall/assets"
        PATTERN "*.stamp" EXCLUDE)
install(FILES "${_desktop}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_dist}/pinfall.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${_gen}/${PINFALL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_man}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES README.md LICENSE NOTICE docs/levels.md "${_dist}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
