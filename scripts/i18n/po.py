"""A small reader of gettext .po files: the entries' msgid, msgid_plural and msgstr forms."""
import ast


def entries(path):
    """Yields dicts with 'msgid', 'plural' (or None), 'msgstr' (a list of forms), 'refs', 'fuzzy'."""
    current, field = None, None
    refs, fuzzy = [], False

    def finish():
        if current is not None and current.get("msgid") is not None:
            current["msgstr"] = [current["forms"][k] for k in sorted(current["forms"])]
            return current
        return None

    out = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line:
                continue
            if line.startswith("#:"):
                refs += line[2:].split()
                continue
            if line.startswith("#,"):
                fuzzy = fuzzy or "fuzzy" in line
                continue
            if line.startswith("#"):
                continue
            if line.startswith("msgid ") or line.startswith("msgctxt "):
                if line.startswith("msgid ") and current is not None and field != "msgctxt":
                    e = finish()
                    if e:
                        out.append(e)
                    current = None
                if current is None:
                    current = {"msgid": None, "plural": None, "forms": {}, "refs": refs, "fuzzy": fuzzy}
                    refs, fuzzy = [], False
                key, _, value = line.partition(" ")
                field = key
                if key == "msgid":
                    current["msgid"] = ast.literal_eval(value)
                continue
            if line.startswith("msgid_plural "):
                field = "plural"
                current["plural"] = ast.literal_eval(line.partition(" ")[2])
                continue
            if line.startswith("msgstr"):
                key, _, value = line.partition(" ")
                index = int(key[7:-1]) if key.startswith("msgstr[") else 0
                field = ("msgstr", index)
                current["forms"][index] = ast.literal_eval(value)
                continue
            if line.startswith('"'):
                value = ast.literal_eval(line)
                if field == "msgid":
                    current["msgid"] += value
                elif field == "plural":
                    current["plural"] += value
                elif isinstance(field, tuple):
                    current["forms"][field[1]] += value
    e = finish()
    if e:
        out.append(e)
    return out
