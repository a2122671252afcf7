#!/usr/bin/env bash
# Builds the game (only the game: no tests, no benchmarks) and starts it in a window; extra arguments
# go to pinfall.
set -euo pipefail
trap 'rc=$?; echo "run: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
scripts/build.sh release pinfall
exec build/release/app/pinfall "$@"
