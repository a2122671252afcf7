# The browser build (configured with emcmake, see scripts/web.sh): the page's driver (app/web) over the
# same layers, and the page itself in PINFALL_WEB_OUT: index.html, pinfall.js, pinfall.wasm and
# pinfall.data, which holds a native build's assets folder (the art and sounds are made natively).
set(PINFALL_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH "A native build's assets folder")
set(PINFALL_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
if(NOT IS_DIRECTORY "${PINFALL_WEB_ASSETS}/levels")
  message(FATAL_ERROR "PINFALL_WEB_ASSETS (${PINFALL_WEB_ASSETS}) is not a built assets folder: build the native game first")
endif()

# The libraries built as static ones only (scripts/web/deps.sh) name their targets "-static".
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# The game reports bad files by exceptions it catches, so catching must work (emscripten ignores it by
# default): WebAssembly's own exceptions, which cost far less code than emscripten's JavaScript ones and
# are in every browser that has the next feature. A task resumes the one that awaits it by a tail call
# (engine/tasks), which WebAssembly has as a feature of its own (browsers since 2023-2024: Chrome 112,
# Firefox 121, Safari 18.2). The page is sized for a phone's download: optimised for size (-Oz).
target_compile_options(engine PUBLIC -fwasm-exceptions -mtail-call -Oz)
target_link_options(engine PUBLIC -fwasm-exceptions -mtail-call -Oz)
# The play rules link nothing, so they take the same code generation by name.
target_compile_options(rules PUBLIC -fwasm-exceptions -mtail-call -Oz)

file(GLOB web_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/*.cpp")
add_executable(pinfall_web ${web_srcs})
target_link_libraries(pinfall_web PRIVATE app_lib)
set(_shell "${CMAKE_SOURCE_DIR}/app/web/shell")
# The data file is packed when the page links, so a changed asset links it again.
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS "${PINFALL_WEB_ASSETS}/*")
set_target_properties(pinfall_web PROPERTIES OUTPUT_NAME pinfall SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PINFALL_WEB_OUT}"
  LINK_DEPENDS "${_shell}/pre.js;${_shell}/library-funcs.txt;${_assets}")
target_link_options(pinfall_web PRIVATE
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF8ToString,ccall"
  "SHELL:-s MIN_WEBGL_VERSION=1"
  "SHELL:-s MAX_WEBGL_VERSION=2"
  # What Debian's SDL2 sources call in the page's JavaScript (emscripten's own SDL2 port asks the same);
  # a file, as the names start with a dollar sign no command line keeps.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_shell}/library-funcs.txt"
  -lidbfs.js
  "SHELL:--pre-js ${_shell}/pre.js"
  "SHELL:--preload-file ${PINFALL_WEB_ASSETS}@/assets"
  # The music comes after the first frame, in a package of its own (below).
  "SHELL:--exclude-file ${PINFALL_WEB_ASSETS}/sounds/music_*")

# emcc's JavaScript optimiser needs Debian's node-acorn, which node finds only through NODE_PATH.
set_property(TARGET pinfall_web PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# What level 1 does without, fetched by the page once the game has started: the music.
file(GLOB _later CONFIGURE_DEPENDS "${PINFALL_WEB_ASSETS}/sounds/music_*")
set(_later_args "")
foreach(f ${_later})
  get_filename_component(_name "${f}" NAME)
  list(APPEND _later_args --preload "${f}@/assets/sounds/${_name}")
endforeach()
set(FILE_PACKAGER "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
if(NOT EXISTS "${FILE_PACKAGER}")
  message(FATAL_ERROR "emscripten's file packager is not at ${FILE_PACKAGER}")
endif()
add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/pinfall-later.data" "${PINFALL_WEB_OUT}/pinfall-later.js"
  COMMAND ${CMAKE_COMMAND} -E env EMCC_SKIP_SANITY_CHECK=1 python3 "${FILE_PACKAGER}" pinfall-later.data ${_later_args}
    --js-output=pinfall-later.js
  WORKING_DIRECTORY "${PINFALL_WEB_OUT}" DEPENDS ${_later} VERBATIM)

# The page around the game: copied as it is (emscripten's own page needs a minifier Debian lacks), with
# what installs it as an app: the manifest and its icons, drawn from the desktop icon.
set(_page "")
foreach(f index.html page.js manifest.webmanifest)
  add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/${f}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_shell}/${f}" "${PINFALL_WEB_OUT}/${f}" DEPENDS "${_shell}/${f}" VERBATIM)
  list(APPEND _page "${PINFALL_WEB_OUT}/${f}")
endforeach()
# The page's own texts in every language, made from the catalogues by the native build.
add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/page-texts.js"
  COMMAND ${CMAKE_COMMAND} -E copy "${PINFALL_WEB_ASSETS}/i18n/page-texts.js" "${PINFALL_WEB_OUT}/page-texts.js"
  DEPENDS "${PINFALL_WEB_ASSETS}/i18n/page-texts.js" VERBATIM)
list(APPEND _page "${PINFALL_WEB_OUT}/page-texts.js")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PNGQUANT pngquant REQUIRED)
# A palette for each icon, as the page's art has; they are downloaded with the page.
set(_quantise ${PNGQUANT} --quality 0-98 --speed 1 --strip -f)
set(_icon "${CMAKE_SOURCE_DIR}/dist/linux/pinfall.svg")
foreach(px 192 512)
  add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/icon-${px}.png"
    COMMAND ${RSVG_CONVERT} -w ${px} -h ${px} -f png -o "${CMAKE_BINARY_DIR}/icon-${px}.png" "${_icon}"
    COMMAND ${_quantise} -o "${PINFALL_WEB_OUT}/icon-${px}.png" "${CMAKE_BINARY_DIR}/icon-${px}.png"
    DEPENDS "${_icon}" VERBATIM)
  list(APPEND _page "${PINFALL_WEB_OUT}/icon-${px}.png")
endforeach()
set(_maskable "${CMAKE_BINARY_DIR}/icon-maskable.svg")
add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/icon-maskable-512.png"
  COMMAND ${CMAKE_COMMAND} "-DICON=${_icon}" "-DOUT=${_maskable}" "-DBACKGROUND=#3f6f80"
    -P "${CMAKE_SOURCE_DIR}/cmake/WebMaskableIcon.cmake"
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 -f png -o "${CMAKE_BINARY_DIR}/icon-maskable-512.png" "${_maskable}"
  COMMAND ${_quantise} -o "${PINFALL_WEB_OUT}/icon-maskable-512.png" "${CMAKE_BINARY_DIR}/icon-maskable-512.png"
  DEPENDS "${_icon}" "${CMAKE_SOURCE_DIR}/cmake/WebMaskableIcon.cmake" VERBATIM)
list(APPEND _page "${PINFALL_WEB_OUT}/icon-maskable-512.png")

# The service worker lists every file the page serves with its hash: written after the game links.
set(_served index.html page-texts.js page.js manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png
  pinfall.js pinfall.wasm pinfall.data pinfall-later.js pinfall-later.data)
add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/sw.js"
  COMMAND ${CMAKE_COMMAND} "-DDIR=${PINFALL_WEB_OUT}" "-DTEMPLATE=${_shell}/sw.js" "-DFILES=${_served}"
    -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  DEPENDS pinfall_web ${_page} "${PINFALL_WEB_OUT}/pinfall-later.data" "${PINFALL_WEB_OUT}/pinfall-later.js"
    "${_shell}/sw.js" "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake" VERBATIM)
add_custom_target(pinfall_page ALL DEPENDS ${_page} "${PINFALL_WEB_OUT}/sw.js")
