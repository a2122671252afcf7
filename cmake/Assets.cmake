# Rasterises the SVG art, renders the sounds, copies levels, settings and the font next to the executables.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(PINFALL_FONT_SRC "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/art/*.svg")
set(_pngs "")
foreach(svg IN LISTS _svgs)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/assets/art" "${svg}")
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(png "${PINFALL_ASSETS_OUT}/art/${rel_png}")
  get_filename_component(png_dir "${png}" DIRECTORY)
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
    COMMAND ${RSVG_CONVERT} -f png -o "${png}" "${svg}"
    DEPENDS "${svg}" VERBATIM)
  list(APPEND _pngs "${png}")
endforeach()

# Extra rasters of existing art at another size (rasters.txt), so one drawing serves both sizes crisply.
file(STRINGS "${CMAKE_SOURCE_DIR}/assets/art/rasters.txt" _rasters REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/art/rasters.txt")
foreach(line IN LISTS _rasters)
  string(REGEX MATCH "^([^ ]+) ([^ ]+) ([0-9]+) ([0-9]+)$" _ok "${line}")
  if(NOT _ok)
    message(FATAL_ERROR "assets/art/rasters.txt: expected '<sprite> <source svg> <width> <height>', got '${line}'")
  endif()
  set(src "${CMAKE_SOURCE_DIR}/assets/art/${CMAKE_MATCH_2}")
  set(png "${PINFALL_ASSETS_OUT}/art/${CMAKE_MATCH_1}.png")
  get_filename_component(png_dir "${png}" DIRECTORY)
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
    COMMAND ${RSVG_CONVERT} -w ${CMAKE_MATCH_3} -h ${CMAKE_MATCH_4} -f png -o "${png}" "${src}"
    DEPENDS "${src}" VERBATIM)
  list(APPEND _pngs "${png}")
endforeach()

set(_copied "")
foreach(sub levels config)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/${sub}/*")
  foreach(f IN LISTS _files)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/assets" "${f}")
    set(out "${PINFALL_ASSETS_OUT}/${rel}")
    add_custom_command(OUTPUT "${out}" COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${out}" DEPENDS "${f}" VERBATIM)
    list(APPEND _copied "${out}")
  endforeach()
endforeach()
find_program(PINFALL_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB _meta CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/art/*.json")
foreach(f IN LISTS _meta)
  get_filename_component(n "${f}" NAME)
  set(out "${PINFALL_ASSETS_OUT}/art/${n}")
  if(n STREQUAL "sprites.json")
    # The built list carries each image's size, read from the PNG made above: the game then learns
    # every sprite's size from the list alone instead of opening a hundred images at each start.
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${out}"
      COMMAND ${PINFALL_PYTHON} "${CMAKE_SOURCE_DIR}/scripts/web/sprite_sizes.py" "${PINFALL_ASSETS_OUT}/art" --compact
      DEPENDS "${f}" ${_pngs} "${CMAKE_SOURCE_DIR}/scripts/web/sprite_sizes.py" VERBATIM)
  else()
    add_custom_command(OUTPUT "${out}" COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${out}" DEPENDS "${f}" VERBATIM)
  endif()
  list(APPEND _copied "${out}")
endforeach()
 # The build's settings (SDK ids and tokens) travel with the assets.
file(GLOB_RECURSE _cfg CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/config/*")
foreach(f IN LISTS _cfg)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/config" "${f}")
  set(out "${PINFALL_ASSETS_OUT}/config/${rel}")
  add_custom_command(OUTPUT "${out}" COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${out}" DEPENDS "${f}" VERBATIM)
  list(APPEND _copied "${out}")
endforeach()
set(_font "${PINFALL_ASSETS_OUT}/fonts/game-bold.ttf")
add_custom_command(OUTPUT "${_font}" COMMAND ${CMAKE_COMMAND} -E copy "${PINFALL_FONT_SRC}" "${_font}" VERBATIM)

# Sounds: rendered from their recipes by our own synthesiser; no recorded sound enters the build.
set(_recipes "${CMAKE_SOURCE_DIR}/assets/sounds/recipes.json")
set(_sounds_stamp "${PINFALL_ASSETS_OUT}/sounds/rendered.stamp")
if(PINFALL_HOST_SYNTH)
  set(_synth "${PINFALL_HOST_SYNTH}")
  set(_synth_dep "${PINFALL_HOST_SYNTH}")
else()
  set(_synth "$<TARGET_FILE:pinfall-synth>")
  set(_synth_dep pinfall-synth)
endif()
add_custom_command(OUTPUT "${_sounds_stamp}"
  COMMAND ${_synth} "${_recipes}" "${PINFALL_ASSETS_OUT}/sounds"
  COMMAND ${CMAKE_COMMAND} -E touch "${_sounds_stamp}"
  DEPENDS "${_recipes}" ${_synth_dep} VERBATIM)

add_custom_target(pinfall_assets ALL DEPENDS ${_pngs} ${_copied} "${_font}" "${_sounds_stamp}")

# Languages: each catalogue compiled (msgfmt checks it as it goes), the CJK fonts subset to the glyphs
# of their catalogues, and the browser page's own texts. fontTools is Debian's python3-fonttools, so the
# system interpreter runs the subsetter.
find_program(MSGFMT msgfmt REQUIRED)
find_program(PINFALL_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(PINFALL_CJK_SRC "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc")
set(_i18n_tools "${CMAKE_SOURCE_DIR}/scripts/i18n")
file(GLOB _catalogues CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/i18n/*.po")
set(_i18n "")
foreach(po IN LISTS _catalogues)
  get_filename_component(code "${po}" NAME_WE)
  set(mo "${PINFALL_ASSETS_OUT}/i18n/${code}.mo")
  add_custom_command(OUTPUT "${mo}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PINFALL_ASSETS_OUT}/i18n"
    COMMAND ${MSGFMT} --check -o "${mo}" "${po}"
    DEPENDS "${po}" VERBATIM)
  list(APPEND _i18n "${mo}")
endforeach()
# Face numbers of the collection: 0 Japanese, 1 Korean, 2 Simplified Chinese.
foreach(pair "ja;0" "ko;1" "zh_CN;2")
  list(GET pair 0 code)
  list(GET pair 1 face)
  string(REPLACE "_CN" "" short "${code}")
  set(font "${PINFALL_ASSETS_OUT}/fonts/cjk-${short}.otf")
  set(names "${CMAKE_SOURCE_DIR}/engine/i18n/Languages.cpp")
  add_custom_command(OUTPUT "${font}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PINFALL_ASSETS_OUT}/fonts"
    COMMAND ${PINFALL_FONT_PYTHON} "${_i18n_tools}/subset_cjk.py" "${PINFALL_CJK_SRC}" ${face} "${font}"
            "${CMAKE_SOURCE_DIR}/assets/i18n/${code}.po" "${names}"
    DEPENDS "${CMAKE_SOURCE_DIR}/assets/i18n/${code}.po" "${names}" "${_i18n_tools}/subset_cjk.py"
            "${_i18n_tools}/po.py" VERBATIM)
  list(APPEND _i18n "${font}")
endforeach()
set(_page_texts "${PINFALL_ASSETS_OUT}/i18n/page-texts.js")
add_custom_command(OUTPUT "${_page_texts}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PINFALL_ASSETS_OUT}/i18n"
  COMMAND ${PINFALL_FONT_PYTHON} "${_i18n_tools}/page_texts.py" "${_page_texts}" ${_catalogues}
  DEPENDS ${_catalogues} "${_i18n_tools}/page_texts.py" "${_i18n_tools}/po.py" VERBATIM)
list(APPEND _i18n "${_page_texts}")
add_custom_target(pinfall_i18n ALL DEPENDS ${_i18n})
add_dependencies(pinfall_assets pinfall_i18n)
