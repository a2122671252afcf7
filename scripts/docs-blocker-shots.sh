#!/usr/bin/env bash
# Renders the blocker and booster screenshots in docs/ from the showcase levels, headless at 1080 x 1920.
# The booster shots play as a new player on level 15: a press with an empty stock opens the shop, the
# script buys one and presses again. World points: the board sits 1.7 below its level coordinates; the
# booster buttons are at (-4.44, -10.37), (0, -10.37), (4.44, -10.37); the shop's buy button at (0, -5.56).
set -euo pipefail
trap 'rc=$?; echo "docs-blocker-shots: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
bin="${1:-build/release/app/pinfall}"
show=assets/levels/showcase
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p docs
shot() {  # shot OUT AT ARGS...
    local out="$1" at="$2"
    shift 2
    "$bin" screenshot --consent accept --at "$at" --out "docs/$out" "$@"
}
script() {  # script NAME LINES...: a tap script in the temporary folder
    local f="$tmp/$1"
    shift
    printf '%s\n' "$@" >"$f"
    echo "$f"
}

shot blocker-ice.png 0.5 --level-file "$show/ice.json" --bot greedy
shot blocker-shutter.png 0.5 --level-file "$show/shutter.json" --bot greedy
shot blocker-bomb.png 0.6 --level-file "$show/bomb.json" --bot greedy
# Five moves past the red bomb, which has five: it goes off.
shot blocker-bomb-exploded.png 2.75 --level-file "$show/bomb.json" \
    --script "$(script bomb.txt '0.5 -1.9 1.3' '0.8 1.9 1.3' '1.1 -1.9 -1.7' '1.4 0 -1.7' '2.5 -1.9 -4.7')"
shot blocker-rope.png 0.55 --level-file "$show/rope.json" --bot greedy

# Press an empty booster button at x, buy one, press it again.
buy() { script "$1" "1.0 $2 -10.37" "1.6 0 -5.56" "2.3 $2 -10.37" "${@:3}"; }
shot booster-shop.png 1.5 --level 15 --level-file "$show/drill.json" --script "$(script shop.txt '1.0 -4.44 -10.37')"
shot booster-drill.png 2.95 --level 15 --level-file "$show/drill.json" --script "$(buy drill.txt -4.44)"
shot booster-hammer-armed.png 2.8 --level 15 --level-file "$show/hammer.json" --script "$(buy armed.txt 0)"
shot booster-hammer.png 3.85 --level 15 --level-file "$show/hammer.json" --script "$(buy hammer.txt 0 '3.0 1.5 0.3')"
shot booster-extra-box.png 3.4 --level 15 --level-file "$show/extra-box.json" --script "$(buy extra.txt 4.44)"
# Winning level 4 brings up the unlock popup of the drill on level 5 (the win popup raises it).
shot booster-unlock.png 6.3 --level 4 --level-file tests/fixtures/levels/one_box.json \
    --script "$(script unlock.txt '0.5 -1.4 -1.7' '0.9 1.4 -1.7' '3.6 0 -5.67')"
echo "docs-blocker-shots: wrote docs/blocker-*.png and docs/booster-*.png"
