#!/usr/bin/env bash
# Builds one preset (default: "release") and runs every test.
set -euo pipefail
trap 'rc=$?; echo "test: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/build.sh "$preset"
ctest --preset "$preset"
