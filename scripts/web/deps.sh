#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's own source packages with emscripten, into one
# prefix in the cache (argument 1), optimised for size (the page is a phone's download). Each library is
# rebuilt only when its key changes: the source package's version, the compiler's version, its recipe
# below (with the common one) and the keys of what it is built on.
# Header-only libraries are copied from the installed Debian packages as they are.
set -euo pipefail
trap 'rc=$?; echo "web-deps: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cache="$1"
prefix="$cache/prefix"
stamps="$cache/stamps"
work="$cache/work"
jobs="$(( $(nproc) < 8 ? $(nproc) : 8 ))"
mkdir -p "$prefix" "$stamps"
exec 9>"$cache/lock"
flock 9   # one build of the cache at a time

export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
emver="$(dpkg-query -W -f='${Version}' emscripten)"

# The version `apt-get source` would fetch.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | sed -n "s/.* $1_\(.*\)\.dsc .*/\1/p" | head -n 1
}

fetch() {  # unpacks source package $1 into $work/$1 and prints the unpacked folder
  rm -rf "$work/$1"
  mkdir -p "$work/$1"
  (cd "$work/$1" && apt-get source -qq "$1" >/dev/null 2>&1) || {
    echo "web-deps: cannot fetch the source of $1 (is there a deb-src entry?)" >&2
    return 1
  }
  find "$work/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

cmake_lib() {  # cmake_lib SRC_DIR [cmake options...]: a static library into the prefix
  local src="$1"
  shift
  emcmake cmake -S "$src" -B "$src/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" "$@" >"$src/_configure.log" 2>&1 ||
    { tail -n 30 "$src/_configure.log" >&2; return 1; }
  cmake --build "$src/_build" -j "$jobs" >"$src/_build.log" 2>&1 || { tail -n 30 "$src/_build.log" >&2; return 1; }
  cmake --install "$src/_build" >/dev/null
}

build_libsdl2() {
  # Its configure step runs some 300 checks; each linked check costs emcc a JavaScript output, so they
  # are compiled only (the same configuration for emscripten's libc, in under half the time). A library
  # check cannot tell anything then, and iconv is in that libc, not in a library of its own. The page
  # needs no joystick, haptic (the page vibrates through the browser), sensor or power code.
  cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
    -DHAVE_LIBICONV=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
}
build_freetype() {  # no optional libraries: the game's font needs none of them
  # Only the TrueType and OpenType (CFF) drivers and the smooth and outline renderers: the fonts the game
  # draws with; the bitmap, Type 1 and SDF code then stays out of the page.
  sed -i -E '/(t1|t1cid|pfr|t42|winfnt|pcf|bdf)_driver_class|ft_(sdf|bitmap_sdf|svg)_renderer_class/d' \
    "$1/include/freetype/config/ftmodule.h"
  cmake_lib "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}
build_libsdl2-ttf() {
  cmake_lib "$1" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
build_libsdl2-image() {  # PNG through its built-in loader and saver, nothing else
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_lib "$1" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${off[@]}"
  # Its package file asks for libpng even when its own loader reads the PNG files.
  sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}
build_libsdl2-mixer() {  # the page's sounds are Ogg Vorbis, read by the decoder in SDL2_mixer's own source
  cmake_lib "$1" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}
build_box2d() {
  cmake_lib "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
}
build_sqlite3() {
  # Debian ships SQLite's full tree: its single-file source is made natively (tclsh), then compiled.
  # No WAL: it needs shared memory, which the page's in-memory file system cannot give; the store then
  # keeps its rollback journal, which works there. Nor what the store never calls (JSON functions,
  # UTF-16 text, extensions, shared caches, progress callbacks, deprecated calls).
  local b="$1/_build"
  mkdir -p "$b"
  (cd "$b" && "$1/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { tail -n 30 "$b/make.log" >&2; return 1; }
  emcc -Oz -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_OMIT_WAL -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_DECLTYPE \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$prefix/include/"
  local version
  version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$b/sqlite3.h")"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}

# Source packages in build order, each with what it is built on.
SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer box2d sqlite3)
declare -A NEEDS=([libsdl2-ttf]="libsdl2 freetype" [libsdl2-image]="libsdl2" [libsdl2-mixer]="libsdl2")
declare -A KEY=()

for pkg in "${SOURCES[@]}"; do
  version="$(source_version "$pkg")"
  [ -n "$version" ] || { echo "web-deps: no source package $pkg (is there a deb-src entry?)" >&2; exit 1; }
  key="$pkg $version emscripten $emver $(declare -f "build_$pkg" cmake_lib | md5sum | cut -c1-12)"
  for dep in ${NEEDS[$pkg]:-}; do key="$key | ${KEY[$dep]}"; done
  KEY[$pkg]="$key"
  if [ "$(cat "$stamps/$pkg" 2>/dev/null)" = "$key" ]; then continue; fi
  echo "web-deps: building $pkg $version" >&2
  start=$SECONDS
  rm -f "$stamps/$pkg"
  src="$(fetch "$pkg")"
  "build_$pkg" "$src"
  rm -rf "$work/$pkg"
  echo "$key" >"$stamps/$pkg"
  echo "web-deps: $pkg built in $(( SECONDS - start )) s" >&2
done

# Header-only libraries from their Debian packages, with the CMake targets the game links.
headers_key="$(dpkg-query -W -f='${Package} ${Version}\n' nlohmann-json3-dev libtweeny-dev libcli11-dev libspdlog-dev \
  libfmt-dev | tr '\n' ' ')"
if [ "$(cat "$stamps/headers" 2>/dev/null)" != "$headers_key" ]; then
  inc="$prefix/include"
  mkdir -p "$inc"
  for d in nlohmann tweeny CLI spdlog fmt; do
    rm -rf "${inc:?}/$d"
    cp -r "/usr/include/$d" "$inc/"
  done
  target() {  # target PACKAGE TARGET [definitions...]
    local pkg="$1" name="$2"
    shift 2
    mkdir -p "$prefix/lib/cmake/$pkg"
    {
      echo "if(NOT TARGET $name)"
      echo "  add_library($name INTERFACE IMPORTED)"
      echo "  set_target_properties($name PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"$inc\""
      [ $# -gt 0 ] && echo "    INTERFACE_COMPILE_DEFINITIONS \"$(IFS=';'; echo "$*")\""
      echo "  )"
      echo "endif()"
    } >"$prefix/lib/cmake/$pkg/${pkg}Config.cmake"
  }
  target nlohmann_json nlohmann_json::nlohmann_json
  target CLI11 CLI11::CLI11
  # Debian builds spdlog on an external fmt; both are used as headers only here.
  target spdlog spdlog::spdlog SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY
  echo "$headers_key" >"$stamps/headers"
fi
