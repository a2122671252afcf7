"""Writes the browser page's own texts in every language as one small script for the page:
    page_texts.py OUT.js CATALOGUE.po...
Only the texts the page itself shows (those from app/web/shell/page.js) are written."""
import json
import os
import sys

import po


def main():
    out, catalogues = sys.argv[1], sys.argv[2:]
    table = {}
    for path in sorted(catalogues):
        code = os.path.splitext(os.path.basename(path))[0]
        texts = {}
        for e in po.entries(path):
            if e["msgid"] and e["msgstr"] and e["msgstr"][0] and not e["fuzzy"] and any("page.js" in r for r in e["refs"]):
                texts[e["msgid"]] = e["msgstr"][0]
        table[code] = texts
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Made by the build from assets/i18n/*.po: the page's own texts in each language.\n")
        f.write("window.PINFALL_PAGE_TEXTS = " + json.dumps(table, ensure_ascii=False, sort_keys=True) + ";\n")


if __name__ == "__main__":
    main()
