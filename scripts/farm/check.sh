#!/usr/bin/env bash
# The farm against one process, on a sample of levels: a local cluster of 2 workers gives byte for byte
# the csv and plot of the one-process run, and so does a run in which a busy worker is killed.
# Usage: scripts/farm/check.sh [PINFALL]   (default build/release/app/pinfall)
set -euo pipefail
trap 'rc=$?; echo "farm/check: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/../.."
pinfall=$(realpath "${1:-build/release/app/pinfall}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run=(--levels 1-8 --plays 6)
"$pinfall" difficulty "${run[@]}" --csv "$out/one.csv" --png "$out/one.png" >/dev/null 2>"$out/one.err"
farm() {
  scripts/farm/farm.py --local 2 "${run[@]}" --pinfall "$pinfall" --csv "$out/$1.csv" --png "$out/$1.png" \
    "${@:2}" >/dev/null 2>"$out/$1.err" || { cat "$out/$1.err" >&2; exit 1; }
  cmp "$out/one.csv" "$out/$1.csv"
  cmp "$out/one.png" "$out/$1.png"
}
farm two
farm killed --tasks 16 --drill-kill-worker 4
grep -h '^drill:' "$out/killed.err"
echo "farm: $(grep -c . "$out/one.csv") csv lines; 2 local workers, and 2 with one killed mid-run, give the one-process csv and plot byte for byte"
