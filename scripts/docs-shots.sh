#!/usr/bin/env bash
# Renders the screenshots the README shows into docs/: board shots headless, and the windowed-only
# moments (loading screen, consent dialog, ad overlays) from a real window under a virtual display.
set -euo pipefail
trap 'rc=$?; echo "docs-shots: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
bin="${1:-build/release/app/pinfall}"
mkdir -p docs
largest="$(for f in assets/levels/level\ *.json; do printf '%s\t%s\n' "$(grep -c '"id"' "$f")" "$f"; done | sort -n | tail -n 1 | cut -f2)"
"$bin" screenshot --level 1 --out docs/level-1.png --at 0.5
"$bin" screenshot --level-file "$largest" --out docs/largest-level.png --at 0.5
# At phone size (390 x 844): the first level, and a tutorial level with its caption strip.
"$bin" screenshot --level 1 --consent accept --size 390x844 --out docs/phone-level-1.png --at 1.5
"$bin" screenshot --level 41 --consent accept --size 390x844 --out docs/phone-level-41.png --at 1.5
# The first level's hand; a won level's confetti; colour-blind play, each as a deuteranope sees it.
"$bin" screenshot --level 1 --consent accept --out docs/level-1-hint.png --at 1.5
"$bin" screenshot --level 1 --consent accept --bot greedy --out docs/level-won.png --at 5.1
for look in normal symbols; do
  flags=(--level 8 --consent accept --at 4)
  [ "$look" = symbols ] && flags+=(--colour-blind)
  "$bin" screenshot "${flags[@]}" --out "docs/colour-$look.png"
  "$bin" screenshot "${flags[@]}" --simulate deuteranopia --out "docs/colour-$look-deuteranopia.png"
done

# Every popup over a board at 9:16, opened as the game opens it.
level1="assets/levels/level 1.json"
"$bin" screenshot --level 7 --popup win --out docs/popup-win.png --at 1.2
"$bin" screenshot --level 16 --level-file "$level1" --popup win --out docs/popup-win-meter.png --at 1.2
for p in lose lose-bomb lose-shutter settings start pause; do
  "$bin" screenshot --level 2 --popup "$p" --out "docs/popup-$p.png" --at 1.2
done
"$bin" screenshot --level 26 --level-file "$level1" --popup new-feature --out docs/popup-new-feature.png --at 1.2
"$bin" screenshot --dev --level 3 --popup developer --out docs/popup-developer.png --at 1.2
# After the last level: a bot wins it, and the next start shows the card.
done_dir="$(mktemp -d)"
last="$(ls assets/levels | sed -n 's/^level \([0-9]*\)\.json$/\1/p' | sort -n | tail -n 1)"
"$bin" play --headless --consent accept --data-dir "$done_dir" --level "$last" --bot greedy --max-seconds 300 >/dev/null
"$bin" screenshot --consent accept --data-dir "$done_dir" --out docs/popup-last-level.png --at 1
# Out of hearts: the HUD's retry button spends all five, then the game starts on the empty stock.
hearts="$(mktemp -d)" taps="$(mktemp)"
for t in 1 2 3 4 5 6 7 8; do echo "$t -6.73 11.41" >>"$taps"; done
"$bin" play --headless --consent accept --data-dir "$hearts" --level 4 --script "$taps" --max-seconds 9 >/dev/null
# A start within the same second as the first heart spent would count a whole countdown as passed.
sleep 2
"$bin" screenshot --consent accept --data-dir "$hearts" --out docs/popup-out-of-lives.png --at 1.5
rm -rf "$done_dir" "$hearts" "$taps"

display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
data="$(mktemp -d)"
trap 'kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8  # the window follows the locale: English here
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
shot() { xwd -root -silent | convert xwd:- "png:$1"; }
# Level 20 is the first that may show an interstitial; the first level file stands in for its board.
"$bin" --width 540 --height 960 --data-dir "$data" --level 20 --level-file assets/levels/level\ 1.json \
  --ads latency=0.5 --ads duration=8 >/dev/null 2>&1 &
game=$!
wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Pinfall( |$)' | head -n 1)"
sleep 0.5; shot docs/loading-screen.png
sleep 1.8; shot docs/consent-dialog.png
xdotool mousemove --window "$wid" 270 600 click 1   # accept
sleep 6; xdotool key --window "$wid" i; sleep 1.5; shot docs/ad-interstitial.png
sleep 9; xdotool key --window "$wid" r; sleep 1.5; shot docs/ad-rewarded.png
echo "docs-shots: wrote docs/*.png"
