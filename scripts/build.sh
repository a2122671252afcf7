#!/usr/bin/env bash
# Configures and builds one preset (default: "release"); further arguments name the targets to build
# (default: all of them).
set -euo pipefail
trap 'rc=$?; echo "build: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
preset="${1:-release}"
shift || true
scripts/setup.sh
. scripts/ccache-env.sh
cmake --preset "$preset" "${launcher[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi
