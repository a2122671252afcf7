"""What the browser test checks beside the play: the download budget, the web app manifest, the service
worker's cache and the game's report of its drawn sizes."""
import gzip
import json
import os
import re

BUDGET_BYTES = 3_000_000  # the whole page, every file it serves, gzip'd
# The drawn sizes a phone needs, in CSS pixels: touch targets, text, screws on a level up to the launch
# set's median size, and screws on the largest level (the floor for every level).
MIN_TARGET_CSS = 44
MIN_TEXT_CSS = 12
MIN_SCREW_CSS = 28
MIN_SCREW_LARGEST_CSS = 22
MANIFEST_ICONS = {("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")}


class Failure(Exception):
    pass


def page_files(page):
    return sorted(f for f in os.listdir(page) if os.path.isfile(os.path.join(page, f)))


def download_budget(page):
    """Every file the page serves, gzip'd as a web host would send it (PNG files are sent as they are,
    gzip gains nothing on them): bytes per file and the total, checked against the budget."""
    sizes = {}
    for name in page_files(page):
        with open(os.path.join(page, name), "rb") as f:
            data = f.read()
        sizes[name] = len(data) if name.endswith(".png") else len(gzip.compress(data, 9, mtime=0))
    total = sum(sizes.values())
    if total > BUDGET_BYTES:
        raise Failure("the page is %d bytes gzip'd, over the budget of %d: %s" % (total, BUDGET_BYTES, sizes))
    return {"total_bytes": total, "files": sizes}


def built_files(page):
    """The files and hashes the build's service worker keeps, read from it."""
    with open(os.path.join(page, "sw.js")) as f:
        text = f.read()
    version = re.search(r"const VERSION = '([0-9a-f]+)'", text).group(1)
    files = dict(re.findall(r"'([^']+)': '([0-9a-f]{64})'", text))
    return version, files


def check_manifest(browser):
    """The manifest the browser found for the page: the fields an install needs, and icons it can draw."""
    found = browser.call("Page.getAppManifest")
    if found.get("errors"):
        raise Failure("the manifest has errors: %s" % found["errors"])
    if not found.get("data"):
        raise Failure("the page names no web app manifest")
    manifest = json.loads(found["data"])
    expected = {"name": "Pinfall", "display": "standalone", "orientation": "portrait"}
    for key, value in expected.items():
        if manifest.get(key) != value:
            raise Failure("manifest %s is %r, not %r" % (key, manifest.get(key), value))
    if not re.fullmatch(r"#[0-9a-fA-F]{6}", manifest.get("theme_color", "")):
        raise Failure("manifest theme_color %r is not a colour" % manifest.get("theme_color"))
    icons = {(i.get("sizes"), i.get("purpose", "any")): i["src"] for i in manifest.get("icons", [])}
    missing = MANIFEST_ICONS - set(icons)
    if missing:
        raise Failure("the manifest lacks the icons %s" % sorted(missing))
    drawn = {}
    for (sizes, purpose), src in sorted(icons.items()):
        size = browser.evaluate("fetch(%s).then(r => r.ok ? r.blob() : Promise.reject(r.status))"
                                ".then(createImageBitmap).then(b => b.width + 'x' + b.height)" % json.dumps(src),
                                wait=True)
        if size != sizes:
            raise Failure("icon %s is %s, the manifest says %s" % (src, size, sizes))
        drawn[purpose + " " + sizes] = src
    return {"name": manifest["name"], "display": manifest["display"], "orientation": manifest["orientation"],
            "theme_color": manifest["theme_color"], "icons": drawn}


def worker_state(browser):
    """The service worker controlling the page and the page's caches, as the page sees them."""
    return browser.evaluate("""(async () => {
        const names = await caches.keys();
        const cached = {};
        for (const n of names)
            cached[n] = (await (await caches.open(n)).keys()).map(r => new URL(r.url).pathname.split('/').pop());
        const c = navigator.serviceWorker.controller;
        return JSON.stringify({controller: c ? c.scriptURL : null, state: c ? c.state : null, caches: cached});
    })()""", wait=True)


def check_cache(state, version, files):
    """Exactly this build's cache, holding every file the build lists."""
    state = json.loads(state)
    name = "pinfall-" + version
    if list(state["caches"]) != [name]:
        return "caches %s, not only %s" % (list(state["caches"]), name)
    missing = set(files) - set(state["caches"][name])
    if missing:
        return "the cache lacks %s" % sorted(missing)
    if not state["controller"] or not state["controller"].endswith("/sw.js"):
        return "no service worker controls the page"
    return ""


def check_layout(report, ratio, phone, screw_goal=None):
    """The game's own report of what it drew (surface pixels, docs/phone-layout.md), in CSS pixels at
    `ratio` surface pixels per CSS pixel. Asserts touch targets and text; at a phone's size (phone),
    screws no smaller than the largest level's figure, and where screw_goal is given (a level up to the
    launch set's median size), no smaller than that. Returns what it measured, or None when the page has
    no report (yet)."""
    if not report:
        return None
    measured = {"level": report.get("level"), "pixels_per_css": round(ratio, 3)}
    target = report.get("smallest_target")
    if target:
        side = min(target["width"], target["height"]) / ratio
        measured["smallest_target_css"] = round(side, 1)
        measured["smallest_target"] = target.get("name", "")
        if side < MIN_TARGET_CSS - 0.05:
            raise Failure("touch target %r is %.1f CSS px, under %d" % (target.get("name"), side, MIN_TARGET_CSS))
    text = report.get("smallest_text")
    if text:
        size = text["size"] / ratio
        measured["smallest_text_css"] = round(size, 1)
        measured["smallest_text"] = text.get("text", "")
        if size < MIN_TEXT_CSS - 0.05:
            raise Failure("text %r drawn at %.1f CSS px, under %d" % (text.get("text"), size, MIN_TEXT_CSS))
    screws = report.get("screws") or {}
    if screws.get("count"):
        screw = screws["min_diameter"] / ratio
        measured["smallest_screw_css"] = round(screw, 1)
        if phone and screw < MIN_SCREW_LARGEST_CSS - 0.05:
            raise Failure("a screw is drawn %.1f CSS px wide on level %s, under %d" % (
                screw, report.get("level"), MIN_SCREW_LARGEST_CSS))
        if screw_goal and screw < screw_goal - 0.05:
            raise Failure("a screw is drawn %.1f CSS px wide on level %s, under %d" % (
                screw, report.get("level"), screw_goal))
    return measured
