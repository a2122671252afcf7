#!/usr/bin/env python3
"""The sprite list of the page's art, for the sprites drawn smaller (page-art.txt): their pixels per
unit and slice borders scaled as their pixels are, so each still covers the same place in the world and
on the canvas. Prints the sprites and scales it applied, one a line, for the caller to raster.

usage: page_art.py PAGE_ART_TXT SPRITES_JSON_IN SPRITES_JSON_OUT"""
import json
import sys


def main():
    listing, src, out = sys.argv[1:4]
    scales = {}
    with open(listing) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            if len(line) != 2 or not 0 < float(line[1]) <= 1:
                sys.exit("%s:%d: expected '<sprite> <scale in (0, 1]>'" % (listing, number))
            scales[line[0]] = float(line[1])
    with open(src) as f:
        sprites = json.load(f)
    for name, scale in scales.items():
        if name not in sprites["sprites"]:
            sys.exit("%s: no sprite %s in %s" % (listing, name, src))
        s = sprites["sprites"][name]
        s["ppu"] = s.get("ppu", 1) * scale
        if "border" in s:
            s["border"] = [b * scale for b in s["border"]]
        print(name, scale)
    with open(out, "w") as f:
        json.dump(sprites, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
