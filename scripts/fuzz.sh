#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, clang from
# Debian) in build/fuzz and runs each over its corpus for a fixed number of inputs with a fixed seed,
# so a CI run is bounded and repeatable. The corpus of a target is tests/fuzz/corpus/<target> and the
# shipped files it reads (level files, the SDK settings). New inputs go to a temporary folder; a crash
# leaves its input in build/fuzz/artifacts/ and fails the script.
#
#   scripts/fuzz.sh [RUNS]    RUNS inputs per target (default 20000)
set -euo pipefail
trap 'rc=$?; echo "fuzz: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
runs="${1:-20000}"
scripts/setup.sh --fuzz
. scripts/ccache-env.sh
cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
cmake --build build/fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/artifacts
# target:extra seed folders (comma-separated)
targets=(
  "level:assets/levels,tests/fixtures/levels"
  "tap_script:"
  "settings:config"
  "consent:"
  "analytics:"
  "stored_value:"
  "catalog:"
)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for entry in "${targets[@]}"; do
  name="${entry%%:*}"
  IFS=, read -r -a extra <<<"${entry#*:}"
  mkdir -p "$work/$name"
  start=$(date +%s)
  if ! build/fuzz/"fuzz_$name" "$work/$name" "tests/fuzz/corpus/$name" "${extra[@]}" \
      -runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix=build/fuzz/artifacts/"$name"- -print_final_stats=1 >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log" >&2
    echo "fuzz: $name failed; its input is in build/fuzz/artifacts/" >&2
    exit 1
  fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz: $name: $execs inputs, no crash, no hang ($(( $(date +%s) - start )) s)"
done
