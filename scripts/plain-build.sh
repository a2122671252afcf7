#!/usr/bin/env bash
# Builds the game the way a packager does: plain CMake, a Release build, no presets, the game only.
# usage: plain-build.sh [C++ COMPILER] [BUILD DIR]   (defaults: g++, build/plain-g++)
# Warnings are errors here (a packager's default leaves them warnings), so CI sees any new one.
# With ccache installed (CI installs it) the objects are cached outside the clone, under
# ${XDG_CACHE_HOME:-~/.cache}/pinfall/ccache, so a rerun of CI compiles only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
cxx="${1:-g++}"
dir="${2:-build/plain-$cxx}"
scripts/setup.sh
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/pinfall/ccache"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-1G}"
  export CCACHE_BASEDIR="$PWD"   # paths relative to the clone, so a fresh clone elsewhere hits too
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
jobs="$(nproc)"
[ "$jobs" -le 8 ] || jobs=8   # a shared machine: at most 8 compilers at once
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DPINFALL_WERROR=ON \
  "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
"$dir/app/pinfall" --version
