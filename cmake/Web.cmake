# The browser build (configured with emcmake, see scripts/web.sh): the page's driver (app/web) over the
# same layers, and the page itself in PINFALL_WEB_OUT: index.html, pinfall.js, pinfall.wasm and a native
# build's assets folder (the art and sounds are made natively) in three packages: pinfall.data, what the
# boot and the loading screen need before the first frame; pinfall-game.data, the rest of the game,
# fetched while the loading screen runs; pinfall-later.data, the music, fetched once the game is in.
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
# The first data file is packed when the page links, so a changed asset of it links it again (below).
set_target_properties(pinfall_web PROPERTIES OUTPUT_NAME pinfall SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PINFALL_WEB_OUT}"
  LINK_DEPENDS "${_shell}/pre.js;${_shell}/library-funcs.txt")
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
  "SHELL:--pre-js ${_shell}/pre.js")

# What the boot reads and the loading screen draws (scripts/web/first-package.txt) goes with the code;
# everything else but the music is the game package.
file(STRINGS "${CMAKE_SOURCE_DIR}/scripts/web/first-package.txt" _first_lines)
set(_first "")
foreach(line ${_first_lines})
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(IS_DIRECTORY "${PINFALL_WEB_ASSETS}/${line}")
    file(GLOB_RECURSE _matched LIST_DIRECTORIES false "${PINFALL_WEB_ASSETS}/${line}/*")
  else()
    file(GLOB _matched LIST_DIRECTORIES false "${PINFALL_WEB_ASSETS}/${line}")
  endif()
  if(NOT _matched)
    message(FATAL_ERROR "scripts/web/first-package.txt: nothing in ${PINFALL_WEB_ASSETS} is ${line}")
  endif()
  list(APPEND _first ${_matched})
endforeach()
list(REMOVE_DUPLICATES _first)
file(GLOB_RECURSE _everything LIST_DIRECTORIES false CONFIGURE_DEPENDS "${PINFALL_WEB_ASSETS}/*")
file(GLOB _later CONFIGURE_DEPENDS "${PINFALL_WEB_ASSETS}/sounds/music_*")
set(_game ${_everything})
list(REMOVE_ITEM _game ${_first} ${_later})
# One option per file (their names have spaces, which emcc's options keep as they are).
foreach(f ${_first})
  file(RELATIVE_PATH _rel "${PINFALL_WEB_ASSETS}" "${f}")
  target_link_options(pinfall_web PRIVATE "SHELL:--preload-file \"${f}@/assets/${_rel}\"")
endforeach()
# The level files come in the game package, after the boot: the page is told how many ship.
set(_shipped 0)
set(_next 1)
while(EXISTS "${PINFALL_WEB_ASSETS}/levels/level ${_next}.json")
  set(_shipped ${_next})
  math(EXPR _next "${_shipped} + 1")
endwhile()
target_compile_definitions(pinfall_web PRIVATE PINFALL_SHIPPED_LEVELS=${_shipped})
set_property(TARGET pinfall_web APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web/first-package.txt" ${_first})

# emcc's JavaScript optimiser needs Debian's node-acorn, which node finds only through NODE_PATH.
set_property(TARGET pinfall_web PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

set(FILE_PACKAGER "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
if(NOT EXISTS "${FILE_PACKAGER}")
  message(FATAL_ERROR "emscripten's file packager is not at ${FILE_PACKAGER}")
endif()
# The packages the page fetches after start-up: the game (while the loading screen runs) and what level 1
# does without (the music), each a data file with its loader.
function(pinfall_package name)
  set(_args "")
  foreach(f ${ARGN})
    file(RELATIVE_PATH _rel "${PINFALL_WEB_ASSETS}" "${f}")
    list(APPEND _args --preload "${f}@/assets/${_rel}")
  endforeach()
  add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/${name}.data" "${PINFALL_WEB_OUT}/${name}.js"
    COMMAND ${CMAKE_COMMAND} -E env EMCC_SKIP_SANITY_CHECK=1 python3 "${FILE_PACKAGER}" ${name}.data ${_args}
      --js-output=${name}.js
    WORKING_DIRECTORY "${PINFALL_WEB_OUT}" DEPENDS ${ARGN} VERBATIM)
endfunction()
pinfall_package(pinfall-game ${_game})
pinfall_package(pinfall-later ${_later})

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
  pinfall.js pinfall.wasm pinfall.data pinfall-game.js pinfall-game.data pinfall-later.js pinfall-later.data)
add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/sw.js"
  COMMAND ${CMAKE_COMMAND} "-DDIR=${PINFALL_WEB_OUT}" "-DTEMPLATE=${_shell}/sw.js" "-DFILES=${_served}"
    -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  DEPENDS pinfall_web ${_page} "${PINFALL_WEB_OUT}/pinfall-game.data" "${PINFALL_WEB_OUT}/pinfall-game.js"
    "${PINFALL_WEB_OUT}/pinfall-later.data" "${PINFALL_WEB_OUT}/pinfall-later.js"
    "${_shell}/sw.js" "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake" VERBATIM)
add_custom_target(pinfall_page ALL DEPENDS ${_page} "${PINFALL_WEB_OUT}/sw.js")
