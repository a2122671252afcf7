#!/usr/bin/env bash
# Plays per second of the farm with 1, 2 and 4 local workers (one thread each) on one sample, and the
# scaling efficiency against one worker: the table in docs/farm.md. Each is the best of ROUNDS runs, as
# other work on a shared machine only ever slows a run down.
# Usage: scripts/farm/throughput.sh [PINFALL] [LEVELS] [PLAYS] [ROUNDS]   (default build/release/app/pinfall 1-40 20 3)
set -euo pipefail
trap 'rc=$?; echo "farm/throughput: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/../.."
pinfall=$(realpath "${1:-build/release/app/pinfall}")
levels=${2:-1-40}
plays=${3:-20}
rounds=${4:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "| workers | plays | seconds | plays/s | scaling efficiency |"
echo "|---:|---:|---:|---:|---:|"
one=""
for n in 1 2 4; do
  best=""
  for ((r = 1; r <= rounds; r++)); do
    scripts/farm/farm.py --local "$n" --levels "$levels" --plays "$plays" --pinfall "$pinfall" \
      --csv "$out/$n.csv" --png "$out/$n.png" >/dev/null 2>"$out/$n.err"
    cmp "$out/1.csv" "$out/$n.csv"
    # "farm: P plays in T shards on W worker threads in S s: R plays/s"
    read -r played seconds rate < <(sed -n 's/^farm: \([0-9]*\) plays .* in \([0-9.]*\) s: \([0-9.]*\) plays\/s$/\1 \2 \3/p' "$out/$n.err")
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds best_rate=$rate
    fi
  done
  one=${one:-$best_rate}
  echo "| $n | $played | $best | $best_rate | $(awk -v r="$best_rate" -v o="$one" -v n="$n" 'BEGIN { printf "%.0f%%", 100 * r / (o * n) }') |"
done
