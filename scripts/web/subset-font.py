#!/usr/bin/python3
"""The game's font for the page, cut to the alphabets a player can meet: Latin (with Vietnamese), Greek,
Cyrillic, punctuation and the symbols the game draws, plus every character of the assets' text files
(catalogues, levels), so no text the game carries loses a glyph.

usage: subset-font.py FONT OUT ASSETS_DIR"""
import os
import sys

from fontTools import subset

BLOCKS = [(0x0000, 0x024F), (0x02B0, 0x036F), (0x0370, 0x03FF), (0x0400, 0x04FF), (0x1E00, 0x1EFF),
          (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x214F), (0x2190, 0x21FF), (0x2200, 0x22FF),
          (0x25A0, 0x25FF), (0x2600, 0x26FF), (0x2700, 0x27BF), (0xFFFD, 0xFFFD)]
TEXT_FILES = (".json", ".po", ".mo", ".txt", ".csv")


def characters(folder):
    found = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(TEXT_FILES):
                with open(os.path.join(root, name), "rb") as f:
                    found |= {ord(c) for c in f.read().decode("utf-8", errors="ignore") if ord(c) > 0x7F}
    return found


def main():
    font, out, assets = sys.argv[1:4]
    keep = {c for lo, hi in BLOCKS for c in range(lo, hi + 1)} | characters(assets)
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and the marks Vietnamese stacks
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    loaded = subset.load_font(font, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=keep)
    cutter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
