#!/usr/bin/env bash
# Windowed smoke test: starts the game under a virtual display, waits for its window, taps the board,
# takes a screenshot and checks that it shows a drawn game (not a blank or single-colour window) and
# that the game printed nothing on standard error.
set -euo pipefail
trap 'rc=$?; echo "smoke: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
bin="${1:-build/release/app/pinfall}"
out="${2:-build/smoke.png}"
display=":$(( 90 + RANDOM % 100 ))"
data="$(mktemp -d)"
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  # The game goes first and is waited for, so it never sees its display vanish.
  if [ -n "${game:-}" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
export DISPLAY="$display" PINFALL_DATA_DIR="$data" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$bin" --width 540 --height 960 --consent accept 2>"$data/stderr" &
game=$!
wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Pinfall( |$)' | head -n 1)"
[ -n "$wid" ] || { echo "smoke: the game window did not appear" >&2; exit 1; }
sleep 4   # the loading screen fades into the first level
xdotool mousemove --window "$wid" 329 532 click 1   # the first level's top red screw, as framed at 540 x 960
sleep 1.5
kill -0 "$game" || { echo "smoke: the game exited early" >&2; exit 1; }
# F11 fills the screen even without a window manager (the window covers it itself), and back again.
size() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
xdotool key --window "$wid" F11; sleep 1
[ "$(size)" = 720x1280 ] || { echo "smoke: fullscreen left the window at $(size)" >&2; exit 1; }
xdotool key --window "$wid" F11; sleep 1
[ "$(size)" = 540x960 ] || { echo "smoke: leaving fullscreen left the window at $(size)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
xwd -root -silent | convert xwd:- "png:$out"
colours="$(convert "$out" -format '%k' info:)"
spread="$(convert "$out" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
echo "smoke: screenshot $out has $colours colours, spread $spread"
if [ "$colours" -lt 64 ] || awk "BEGIN{exit !($spread < 0.02)}"; then
  echo "smoke: the screenshot looks blank" >&2
  exit 1
fi
# A normal run keeps the terminal quiet: its debug log goes to the data folder.
kill "$game"; wait "$game" || true; game=""
if [ -s "$data/stderr" ]; then
  echo "smoke: the game wrote to standard error:" >&2
  cat "$data/stderr" >&2
  exit 1
fi
[ -s "$data/pinfall.log" ] || { echo "smoke: no debug log in the data folder" >&2; exit 1; }
