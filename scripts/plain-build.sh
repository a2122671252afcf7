#!/usr/bin/env bash
# Builds the game the way a packager does: plain CMake, a Release build, no presets, the game only.
# usage: plain-build.sh [C++ COMPILER] [BUILD DIR]   (defaults: g++, build/plain-g++)
# Warnings are errors here (a packager's default leaves them warnings), so CI sees any new one.
# Objects are cached outside the clone when ccache is installed (scripts/ccache-env.sh).
set -euo pipefail
trap 'rc=$?; echo "plain-build: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
cxx="${1:-g++}"
dir="${2:-build/plain-$cxx}"
scripts/setup.sh
. scripts/ccache-env.sh
jobs="$(nproc)"
[ "$jobs" -le 8 ] || jobs=8   # a shared machine: at most 8 compilers at once
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DPINFALL_WERROR=ON \
  "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
"$dir/app/pinfall" --version
