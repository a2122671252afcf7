#!/usr/bin/env bash
# The page's assets folder (argument 2) from a native build's (argument 1), lighter to download: the
# sounds as Ogg Vorbis (SDL2_mixer decodes them with its built-in decoder), the art's PNG files with a
# palette where that keeps them looking the same (pngquant keeps a file that would not shrink as it is),
# the game's font cut to the alphabets a player meets (subset-font.py), the level files without their
# layout's spaces (half the page's memory for them), the art listed in page-art.txt
# drawn smaller from its SVG source, the sprite list with each image's size, everything else copied. Only what changed is made again; what the
# native folder no longer has goes.
set -euo pipefail
src="$1"
dst="$2"
VORBIS_QUALITY=4   # -q 4: no audible loss on the game's effects and music; 2.3 MB of WAV gives 0.18 MB
PNG_QUALITY=65-90  # pngquant's floor and target (side by side, no difference seen); below the floor a file stays as it was
[ -d "$src/levels" ] || { echo "pack-assets: $src is not a built assets folder" >&2; exit 1; }
# The settings are part of every packed file: a change makes them all again.
FONT=fonts/game-bold.ttf  # the DejaVu copy of the native build; other fonts come subset already
here="$(cd "$(dirname "$0")" && pwd)"
recipe="vorbis $VORBIS_QUALITY $(oggenc --version 2>&1 | head -n 1) | png $PNG_QUALITY $(pngquant --version 2>&1)"
recipe="$recipe | font $(md5sum <"$here/subset-font.py" | cut -c1-12) $(/usr/bin/python3 -c 'import fontTools; print(fontTools.version)')"
recipe="$recipe | levels compact | art $(cat "$here/page-art.txt" "$here/page_art.py" | md5sum | cut -c1-12)"
art_src="$here/../../assets/art"
declare -A SMALL=()  # art/<sprite>.png -> its scale
while read -r sprite scale; do
  [ -f "$art_src/$sprite.svg" ] || { echo "pack-assets: page-art.txt: $sprite has no SVG source" >&2; exit 1; }
  SMALL["art/$sprite.png"]="$scale"
done < <(sed 's/#.*//' "$here/page-art.txt" | awk 'NF')
stamp="${dst%/}.recipe"   # beside the folder: everything in it is packed into the page
if [ "$(cat "$stamp" 2>/dev/null)" != "$recipe" ]; then rm -rf "$dst"; fi
mkdir -p "$dst"

made="$(mktemp)"
trap 'rm -f "$made"' EXIT
(cd "$src" && find . -type f ! -name '*.stamp' -printf '%P\n') | while IFS= read -r rel; do
  in="$src/$rel"
  case "$rel" in
    sounds/*.wav) out="$dst/${rel%.wav}.ogg" ;;
    *) out="$dst/$rel" ;;
  esac
  echo "$out" >>"$made"
  [ "$out" -nt "$in" ] && continue
  mkdir -p "$(dirname "$out")"
  if [ -n "${SMALL[$rel]:-}" ]; then
    svg="$art_src/${rel#art/}"
    rsvg-convert -z "${SMALL[$rel]}" -f png -o "$out.png" "${svg%.png}.svg"
    pngquant --quality "$PNG_QUALITY" --speed 1 --strip --skip-if-larger -f -o "$out.tmp" "$out.png" || mv "$out.png" "$out.tmp"
    rm -f "$out.png"
    mv "$out.tmp" "$out"
    continue
  fi
  case "$rel" in
    sounds/*.wav) oggenc -Q -q "$VORBIS_QUALITY" -o "$out.tmp" "$in" ;;
    levels/*.json) python3 -c 'import json, sys; json.dump(json.load(open(sys.argv[1])), open(sys.argv[2], "w"),
      separators=(",", ":"), ensure_ascii=False)' "$in" "$out.tmp" ;;
    art/sprites.json) python3 "$here/page_art.py" "$here/page-art.txt" "$in" "$out.tmp" >/dev/null ;;
    "$FONT") /usr/bin/python3 "$here/subset-font.py" "$in" "$out.tmp" "$src" ;;
    *.png)
      # exit 98/99: the palette would be larger or below the floor; the original is kept then
      pngquant --quality "$PNG_QUALITY" --speed 1 --strip --skip-if-larger -f -o "$out.tmp" "$in" || cp "$in" "$out.tmp" ;;
    *) cp "$in" "$out.tmp" ;;
  esac
  mv "$out.tmp" "$out"
done

# The sprite list names each image's size: the boot reads it before the game package has brought them.
python3 "$here/sprite_sizes.py" "$dst/art"

# What the native folder no longer has.
find "$dst" -type f | sort >"$made.all"
sort -u "$made" | comm -23 "$made.all" - | while IFS= read -r stale; do rm -f "$stale"; done
rm -f "$made.all"
echo "$recipe" >"$stamp"
