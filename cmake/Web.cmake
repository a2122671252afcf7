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
# default). A task resumes the one that awaits it by a tail call (engine/tasks), which WebAssembly has
# as a feature of its own (browsers since 2023-2024: Chrome 112, Firefox 121, Safari 18.2).
target_compile_options(engine PUBLIC -fexceptions -mtail-call)
target_link_options(engine PUBLIC -fexceptions -mtail-call)
# The play rules link nothing, so they take the same code generation by name.
target_compile_options(rules PUBLIC -fexceptions -mtail-call)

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
  "SHELL:--preload-file ${PINFALL_WEB_ASSETS}@/assets")

# emcc's JavaScript optimiser needs Debian's node-acorn, which node finds only through NODE_PATH.
set_property(TARGET pinfall_web PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The page around the game: copied as it is (emscripten's own page needs a minifier Debian lacks).
set(_page "")
foreach(f index.html page.js)
  add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/${f}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_shell}/${f}" "${PINFALL_WEB_OUT}/${f}" DEPENDS "${_shell}/${f}" VERBATIM)
  list(APPEND _page "${PINFALL_WEB_OUT}/${f}")
endforeach()
# The page's own texts in every language, made from the catalogues by the native build.
add_custom_command(OUTPUT "${PINFALL_WEB_OUT}/page-texts.js"
  COMMAND ${CMAKE_COMMAND} -E copy "${PINFALL_WEB_ASSETS}/i18n/page-texts.js" "${PINFALL_WEB_OUT}/page-texts.js"
  DEPENDS "${PINFALL_WEB_ASSETS}/i18n/page-texts.js" VERBATIM)
list(APPEND _page "${PINFALL_WEB_OUT}/page-texts.js")
add_custom_target(pinfall_page ALL DEPENDS ${_page})
