#!/usr/bin/env python3
"""Writes each sprite's pixel size into the page's sprite list ("size": [width, height], from its packed
PNG's header), so the game reads the list at boot without the images, which come later in the game
package. The file is rewritten only when a size changed. The native build writes its list --compact:
without the indentation it is half the bytes for the game to read at each start.

usage: sprite_sizes.py ART_DIR [--compact]"""
import json
import os
import struct
import sys


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) != 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit("sprite_sizes: %s is not a PNG file" % path)
    return list(struct.unpack(">II", head[16:24]))


def main():
    art = sys.argv[1]
    listing = os.path.join(art, "sprites.json")
    with open(listing) as f:
        text = f.read()
    sprites = json.loads(text)
    for name, entry in sprites["sprites"].items():
        entry["size"] = png_size(os.path.join(art, name + ".png"))
    if "--compact" in sys.argv[2:]:
        out = json.dumps(sprites, separators=(",", ":")) + "\n"
    else:
        out = json.dumps(sprites, indent=1) + "\n"
    if out != text:
        with open(listing + ".tmp", "w") as f:
            f.write(out)
        os.replace(listing + ".tmp", listing)


if __name__ == "__main__":
    main()
