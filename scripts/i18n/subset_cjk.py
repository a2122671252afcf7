"""Makes a CJK font holding exactly the glyphs a catalogue uses: the characters of its translations
and of the language names the settings show. Run by the build with Debian's python3-fonttools:
    subset_cjk.py SOURCE.ttc FACE_INDEX OUT.otf CATALOGUE.po [EXTRA_TEXT_FILE...]"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

import po


def main():
    source, face, out, catalogue = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    text = set()
    for e in po.entries(catalogue):
        # The desktop entry's texts are drawn by the desktop, not by the game.
        if e["msgid"] and not all(r.startswith("dist/") for r in e["refs"]):
            for form in e["msgstr"]:
                text.update(form)
    for extra in sys.argv[5:]:
        with open(extra, encoding="utf-8") as f:
            # Only the characters inside string literals of the extra files count.
            for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', f.read()):
                text.update(c for c in literal if ord(c) > 0x2000)
    text.update("0123456789:/+-x%.…")
    font = TTFont(source, fontNumber=face, lazy=True)
    options = subset.Options()
    options.layout_features = ["kern", "palt", "liga"]
    options.hinting = False
    options.name_IDs = ["*"]  # the copyright and licence stay with the font
    options.name_languages = [0x409]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(text)))
    subsetter.subset(font)
    font.save(out)


if __name__ == "__main__":
    main()
