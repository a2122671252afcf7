#!/usr/bin/env bash
# Builds the game (only the game: no tests, no benchmarks) and starts it in a window; extra arguments
# go to pinfall.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release pinfall
exec build/release/app/pinfall "$@"
