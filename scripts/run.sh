#!/usr/bin/env bash
# Builds the game and starts it in a window; extra arguments go to pinfall.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release
exec build/release/app/pinfall "$@"
