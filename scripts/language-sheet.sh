#!/usr/bin/env bash
# Writes docs/languages.png: the win, lose and settings popups in every shipped language, side by side,
# from the built game (`scripts/build.sh release` first). Needs ImageMagick's montage.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/pinfall
out=${1:-docs/languages.png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
languages=(en de fr es pt_BR it ru pl tr ja ko zh_CN)
cells=()
for lang in "${languages[@]}"; do
  for popup in win lose settings; do
    # Level 21 shows the win popup with its meter and video button.
    "$game" screenshot --level 21 --popup "$popup" --language "$lang" --consent accept --size 540x960 --at 1.5 \
      --out "$tmp/$lang-$popup.png" >/dev/null
    cells+=(-label "$lang $popup" "$tmp/$lang-$popup.png")
  done
done
montage "${cells[@]}" -tile 9x4 -geometry 240x427+5+5 -font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf -pointsize 18 -background '#1d2433' -fill '#f3f1ea' "$out"
echo "language sheet: $out" >&2
