#!/usr/bin/env bash
# The robustness harnesses beyond the unit tests, each bounded:
#   kill: 200 kill -9s during headless play on one data folder (release build), on a short level so that
#         most runs reach a win and its writes, at a random moment up to 150 ms in
#   soak: the shipped levels (the numbered ones and the 7 showcase levels of the blockers and boosters)
#         x 20 seeds played under the sanitizer build, in two processes (one per core), at most
#         PINFALL_SOAK_PLAYS plays (default 80 of today's 4,240 pairs: an even share, from an offset
#         that the rotation, the commit count, moves so that successive runs cover every pair),
#         each stopped after PINFALL_SOAK_SECONDS of game time (default 60). PINFALL_SOAK_PLAYS=0 plays
#         every pair (the full campaign of docs/robustness.md).
# Usage: scripts/harness.sh [kill|soak|all]   (the builds must exist: scripts/build.sh release / asan)
set -euo pipefail
trap 'rc=$?; echo "harness: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
what="${1:-all}"
if [ "$what" = kill ] || [ "$what" = all ]; then
  build/release/tests/pinfall_killtest --binary build/release/app/pinfall --kills "${PINFALL_KILLS:-200}" \
    --max-delay-ms 150 --level-file tests/fixtures/levels/one_box.json
fi
if [ "$what" = soak ] || [ "$what" = all ]; then
  rotation="$(git rev-list --count HEAD 2>/dev/null || echo 0)"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  pids=()
  for shard in 0 1; do
    build/asan/tests/pinfall_soak --seeds 20 --max-plays "${PINFALL_SOAK_PLAYS:-80}" --rotation "$rotation" \
      --max-seconds "${PINFALL_SOAK_SECONDS:-60}" --shard "$shard/2" &
    pids+=($!)
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  exit "$status"
fi
