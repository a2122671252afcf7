#!/usr/bin/env python3
"""The browser test: headless Chromium at a phone's size loads the page from a local server (gzip'd, as a
web host sends it) over an emulated 4G link and times it until level 1 takes taps; answers the consent
dialog with a tap (which starts the sound); hides the page and checks that the game holds and the sound
stops; checks the web app manifest and the service worker's cache; goes offline (the network emulated
off and the server answering nothing), reloads, and plays level 1 to a win with taps where the game's
own bot would tap (touches and mouse clicks, the page's real input path); back online, reloads and checks
that the progress was kept; serves a new build and checks that it replaces the old cache; then draws the
board at three screen sizes (and inside a notch's safe area), checking the game's report of its drawn
sizes, and times the frames on the largest level. Screenshots go to the output folder.

usage: browser_test.py PAGE_DIR OUT_DIR [PIXELS_PER_CSS_PIXEL (default 2)]"""
import glob
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402
from page_checks import (MIN_SCREW_CSS, Failure, built_files, check_cache,  # noqa: E402
                         check_layout, check_manifest, download_budget, page_files, worker_state)

WIDTH, HEIGHT = 390, 844  # a phone in portrait, CSS pixels
SIZES = [(390, 844), (360, 640), (768, 1024)]  # two phones and a tablet
TAP_PAUSE = 0.3  # seconds between taps: a quick player
FAST_4G = {"latency_ms": 170, "down_bits": 9_000_000, "up_bits": 1_500_000}
PLAYABLE_SECONDS = 4.0  # level 1 taking taps this soon after the address is opened on 4G
NOTCH = {"top": 47, "bottom": 34, "left": 0, "right": 0}  # a phone's safe-area insets, CSS pixels


def wait_for(what, check, timeout):
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def state(browser):
    """The game's read-out, or None while the page is still loading."""
    try:
        text = browser.evaluate("window.Pinfall && Pinfall.started() ? JSON.stringify(Pinfall.state()) : ''")
    except RuntimeError:  # the page is being replaced (a reload)
        return None
    return json.loads(text) if text else None


def wait_for_level(browser, timeout=90):
    """Waits until the game runs (its first frame) and then until a level is live on the board."""
    wait_for("the page's first frame", lambda: (s := state(browser)) and s["frame"] > 0, timeout)
    return wait_for("a level on the board",
                    lambda: (s := state(browser)) and s["scene"] == "GameScene" and s["level"] > 0 and s, timeout)


def bot_tap(browser):
    return json.loads(browser.evaluate("JSON.stringify(Pinfall.botTap())"))


def button(browser, name):
    return json.loads(browser.evaluate("JSON.stringify(Pinfall.button(%s))" % json.dumps(name)))


def answer_consent(browser, accept, tries=5):
    """Taps Accept until the dialog goes: on a slow machine a tap may land while it is still opening."""
    for _ in range(tries):
        browser.touch(accept["x"], accept["y"])
        try:
            wait_for("the consent dialog to close", lambda: not button(browser, "Accept"), 3)
            return
        except Failure:
            accept = button(browser, "Accept") or accept
    raise Failure("the consent dialog did not take the tap on Accept")


def wait_until_playable(browser, timeout=60):
    """Waits until the loading screen has faded out and a tap would move a screw."""
    wait_for("the board to take taps",
             lambda: (s := state(browser)) and not s["loading_screen"] and bot_tap(browser), timeout)


def play(browser, timeout=180):
    """Taps where the bot would until the level is decided; every other tap is a mouse click."""
    taps = 0
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        s = state(browser)
        if s["result"] != "none":
            return s, taps
        tap = bot_tap(browser)
        if tap:
            (browser.click if taps % 2 else browser.touch)(tap["x"], tap["y"])
            taps += 1
        time.sleep(TAP_PAUSE)
    raise Failure("level not decided after %d taps in %d s" % (taps, timeout))


def settle_resolution(browser, quiet=5.0, timeout=40):
    """Waits until the page has kept its canvas resolution for a while (it steps down when slow)."""
    ratio, since, deadline = None, time.monotonic(), time.monotonic() + timeout
    while time.monotonic() < deadline:
        now = browser.evaluate("Pinfall.pixelRatio()")
        if now != ratio:
            ratio, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return ratio
        time.sleep(0.2)
    return ratio


def wait_saved(browser):
    wait_for("the saves to reach IndexedDB", lambda: browser.evaluate("Pinfall.syncs() > 0 && !Pinfall.syncing()"), 30)


def largest_level(assets):
    files = glob.glob(os.path.join(assets, "levels", "level *.json"))
    return max(files, key=lambda f: open(f).read().count('"id"')).rsplit(" ", 1)[1].split(".")[0]


def first_load_on_4g(browser, server, report):
    """A new player opens the address on a 4G link: seconds until level 1 takes taps (the consent dialog
    answered the moment it shows), and the bytes that came over the link."""
    browser.network(**FAST_4G)
    browser.received.clear()
    started = time.monotonic()
    browser.navigate(server.url("index.html"))
    wait_for("the page's first frame", lambda: (s := state(browser)) and s["frame"] > 0, 90)
    first_frame = time.monotonic()
    s = wait_for_level(browser)
    level = time.monotonic()
    shown = wait_for("the loading screen to go", lambda: (s := state(browser)) and not s["loading_screen"] and s, 30)
    board = time.monotonic()
    accept = wait_for("the consent dialog", lambda: button(browser, "Accept"), 30)
    consent = time.monotonic()
    browser.screenshot(os.path.join(report["out"], "consent.png"))
    answer_consent(browser, accept)
    wait_until_playable(browser)
    playable = time.monotonic() - started
    browser.network()
    code = browser.evaluate("performance.getEntriesByName('pinfall-started')[0].startTime") / 1000
    # The page's own clock (from the address opened): the link's bytes and the game's steps between them.
    page = json.loads(browser.evaluate("""JSON.stringify((() => {
        const end = name => Math.max(0, ...performance.getEntriesByType('resource')
            .filter(e => e.name.endsWith('/' + name)).map(e => e.responseEnd)) / 1000;
        const mark = name => (performance.getEntriesByName(name)[0] || {startTime: 0}).startTime / 1000;
        return {first_byte: performance.getEntriesByType('navigation')[0].responseStart / 1000,
                first_package_last_byte: end('pinfall.data'), code_last_byte: end('pinfall.wasm'),
                code_ready: mark('pinfall-code-ready'), first_frame: mark('pinfall-started'),
                game_package_last_byte: end('pinfall-game.data'), game_package_mounted: mark('pinfall-game-mounted')};
    })())"""))
    missing = [line for line in browser.console if "cannot load image" in line]
    if missing:
        raise Failure("the first load drew a picture that was not there yet: %s" % missing[:3])
    report["first_load_4g"] = {**{"seconds_to_" + k: round(v, 2) for k, v in page.items()},
                               "seconds_to_first_frame_seen": round(first_frame - started, 2),
                               "seconds_to_level": round(level - started, 2),
                               "seconds_to_board_shown": round(board - started, 2),
                               "seconds_to_consent": round(consent - started, 2),
                               "seconds_to_playable": round(playable, 2),
                               "within_%g_s" % PLAYABLE_SECONDS: playable <= PLAYABLE_SECONDS,
                               "bytes_over_link": sum(b for _, b in browser.received.values()),
                               "seconds_to_last_byte": round(browser.evaluate(
                                   "Math.max(...performance.getEntriesByType('resource').filter(e => /pinfall\\.|page\\.js/.test(e.name))"
                                   ".map(e => e.responseEnd))") / 1000, 2),
                               # The loading screen runs for a number of frames: where the browser draws
                               # in software (here) they come far slower than a phone's 60 a second.
                               "frames_to_board_shown": shown["frame"],
                               "seconds_to_board_at_60_fps": round(code + shown["frame"] / 60, 2)}
    return s


def hidden_holds(browser, report):
    """The page hidden (as by another app): the game holds and the sound stops; shown again, both go on."""
    def visibility(value):
        browser.evaluate("Object.defineProperty(document, 'visibilityState', {value: %s, configurable: true});"
                         "document.dispatchEvent(new Event('visibilitychange'))" % json.dumps(value))
    visibility("hidden")
    held = wait_for("the game to hold", lambda: (s := state(browser)) and s["paused"] and s, 5)
    time.sleep(1.0)
    later = state(browser)
    sound = wait_for("the sound to stop", lambda: browser.evaluate("Pinfall.audioState()") == "suspended" or None, 5)
    if later["game_seconds"] != held["game_seconds"] or later["frame"] != held["frame"]:
        raise Failure("the hidden game went on: %.2f s to %.2f s" % (held["game_seconds"], later["game_seconds"]))
    visibility("visible")
    wait_for("the sound to resume", lambda: browser.evaluate("Pinfall.audioState()") == "running", 5)
    wait_for("the game to go on", lambda: (s := state(browser)) and not s["paused"] and s["frame"] > later["frame"], 5)
    report["hidden"] = {"game_held": True, "sound_stopped": bool(sound), "resumed": True}


def offline_win(browser, server, report):
    """Offline (the network emulated off and the server answering nothing): a reload still opens the
    game, from the service worker's cache, and level 1 is won there."""
    server.refused = []
    server.offline = True
    browser.network(offline=True)
    browser.call("Page.reload")
    s = wait_for_level(browser)
    if s["level"] != 1:
        raise Failure("offline, the game shows level %d, not 1" % s["level"])
    wait_until_playable(browser)
    wait_for("the music, from the cache", lambda: (s := state(browser)) and s["music_playing"], 20)
    vibrations = browser.evaluate("Pinfall.vibrations()")
    s, taps = play(browser)
    if s["result"] != "win":
        raise Failure("level 1 was lost offline after %d taps" % taps)
    if s["effects"] < taps:
        raise Failure("%d taps played only %d sound effects" % (taps, s["effects"]))
    wait_for("the win to be saved", lambda: (s := state(browser)) and s["stored_level"] == "1", 30)
    wait_saved(browser)
    time.sleep(1.0)
    browser.screenshot(os.path.join(report["out"], "offline-win.png"))
    report["offline_level_1"] = {"result": s["result"], "taps": taps, "effects": s["effects"],
                                 "vibrations": s["vibrations"],
                                 "vibrations_passed_to_browser": browser.evaluate("Pinfall.vibrations()") - vibrations,
                                 "requests_reaching_the_server": server.refused}
    # The browser itself looks for a newer worker on every visit; nothing else may need the network.
    if set(server.refused) - {"/sw.js"}:
        raise Failure("offline, the page still asked the server for %s" % sorted(set(server.refused)))
    if s["vibrations"] == 0:
        raise Failure("level 1 was won without a single vibration")
    server.offline = False
    browser.network()


def try_update(browser):
    """Asks the browser to look for a newer worker now and waits until it has been installed and taken
    charge, or refused; the page's caches and the worker then in charge."""
    return json.loads(browser.evaluate("""(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        await reg.update();
        const busy = () => reg.installing || reg.waiting || (reg.active && reg.active.state === 'activating');
        for (let i = 0; i < 300 && busy(); i++) await new Promise(r => setTimeout(r, 100));
        const worker = reg.waiting || reg.active;
        return JSON.stringify({caches: await caches.keys(), worker: worker ? worker.scriptURL : null});
    })()""", wait=True))


def new_build_replaces_cache(browser, served, report):
    """A build whose files do not match its worker's list (a server half-way through a deployment) is
    refused and the old cache stays; a new build (its worker's version changed) is installed on the
    next visit and drops the old cache."""
    path = os.path.join(served, "sw.js")
    with open(path) as f:
        text = f.read()
    old, files = built_files(served)

    def serve_worker(version, data_hash):
        if os.path.lexists(path):
            os.remove(path)  # at first a link to the build's own file: the copy is written anew
        with open(path, "w") as f:
            f.write(text.replace("const VERSION = '%s'" % old, "const VERSION = '%s'" % version)
                    .replace("'pinfall.data': '%s'" % files["pinfall.data"], "'pinfall.data': '%s'" % data_hash))

    broken = "%016x" % (int(old, 16) ^ 2)
    serve_worker(broken, "0" * 64)
    after = try_update(browser)
    if after["caches"] != ["pinfall-" + old]:
        raise Failure("a build with a wrong file left the caches %s" % after["caches"])
    why = check_cache(worker_state(browser), old, files)
    if why:
        raise Failure("after a build with a wrong file: " + why)
    new = "%016x" % (int(old, 16) ^ 1)
    serve_worker(new, files["pinfall.data"])
    after = try_update(browser)
    if after["caches"] != ["pinfall-" + new]:
        raise Failure("a new build left the caches %s, not only pinfall-%s" % (after["caches"], new))
    browser.call("Page.reload")
    wait_for_level(browser)
    why = []
    try:
        wait_for("the new build to serve the page",
                 lambda: not why.append(check_cache(worker_state(browser), new, files)) and not why[-1], 30)
    except Failure as e:
        raise Failure("%s: %s" % (e, why[-1]))
    report["new_build"] = {"old_cache": "pinfall-" + old, "a build with a wrong file": "refused, the old cache kept",
                           "now": "pinfall-" + new}


def layout_at(browser, width, height, scale, screw_goal, out, name="size"):
    """The board at that screen size: a screenshot and what the game reports it draws (screws held to
    a phone's figures at a phone's size only)."""
    browser.resize(width, height, scale)
    wait_for("the canvas at %dx%d" % (width, height),
             lambda: (s := state(browser)) and s["width"] == round(width * browser.evaluate("Pinfall.pixelRatio()")), 20)
    time.sleep(1.5)  # the layout follows on the next frames
    browser.screenshot(os.path.join(out, "%s-%dx%d.png" % (name, width, height)))
    found = browser.evaluate("Pinfall.layout ? JSON.stringify(Pinfall.layout()) : 'null'")
    return check_layout(json.loads(found), browser.evaluate("Pinfall.pixelRatio()"), (width, height) == (WIDTH, HEIGHT),
                        screw_goal) or \
        "the game reports no layout"


def safe_area(browser, report):
    """A phone with a notch: the canvas keeps inside the safe area."""
    try:
        browser.call("Emulation.setSafeAreaInsetsOverride", insets=NOTCH)
    except RuntimeError as e:
        report["safe_area"] = "not emulated by this browser (%s)" % e
        return
    rect = wait_for("the canvas inside the safe area", lambda: (r := json.loads(browser.evaluate(
        "JSON.stringify(document.getElementById('canvas').getBoundingClientRect())"))) and
        r["top"] == NOTCH["top"] and r["bottom"] == HEIGHT - NOTCH["bottom"] and r, 10)
    time.sleep(1.0)
    browser.screenshot(os.path.join(report["out"], "safe-area.png"))
    browser.call("Emulation.setSafeAreaInsetsOverride", insets={})
    report["safe_area"] = {"canvas_top": rect["top"], "canvas_bottom": rect["bottom"]}


def main():
    page, out = sys.argv[1], sys.argv[2]
    scale = float(sys.argv[3]) if len(sys.argv) > 3 else 2.0
    os.makedirs(out, exist_ok=True)
    report = {"out": out, "download": download_budget(page)}
    version, files = built_files(page)
    if set(files) != set(page_files(page)) - {"sw.js"}:
        raise Failure("the service worker lists %s, the page has %s" % (sorted(files), page_files(page)))
    # The server serves links to the build, so the test can put a newer build's worker in their place.
    served = tempfile.mkdtemp(prefix="pinfall-page-")
    for name in page_files(page):
        os.symlink(os.path.abspath(os.path.join(page, name)), os.path.join(served, name))
    server = Server(served).start()
    browser = Browser(WIDTH, HEIGHT, scale)
    try:
        s = first_load_on_4g(browser, server, report)
        if s["level"] != 1:
            raise Failure("a new player starts on level %d, not 1" % s["level"])
        if not s["saves"]:
            raise Failure("the store is not persistent in the page")
        if not s["sound"]:
            raise Failure("the page has no sound output")
        wait_for("the tap to start the sound", lambda: browser.evaluate("Pinfall.audioState()") == "running", 10)
        # The music comes after the first frame, in a package of its own; the game starts it when it lands.
        wait_for("the music to arrive and play", lambda: (s := state(browser)) and s["music_playing"], 20)
        report["music"] = {"package": browser.evaluate("Pinfall.later()"), "playing": True}
        browser.screenshot(os.path.join(out, "level-1.png"))
        report["renderer"] = s["renderer"]
        report["canvas"] = "%dx%d" % (s["width"], s["height"])
        hidden_holds(browser, report)

        report["manifest"] = check_manifest(browser)
        why = []
        wait_for("the service worker to keep the build", lambda: not why.append(
            check_cache(worker_state(browser), version, files)) and not why[-1], 60)
        report["service_worker"] = {"cache": "pinfall-" + version, "files": len(files)}
        wait_saved(browser)  # the consent answer, before the page goes
        offline_win(browser, server, report)

        browser.call("Page.reload")
        s = wait_for_level(browser)
        report["after_reload"] = {"level": s["level"], "stored_level": s["stored_level"]}
        if s["level"] != 2 or s["stored_level"] != "1":
            raise Failure("after a reload the game shows level %d (stored %s), not level 2" % (
                s["level"], s["stored_level"]))
        wait_until_playable(browser)
        browser.screenshot(os.path.join(out, "after-reload.png"))
        new_build_replaces_cache(browser, served, report)

        wait_until_playable(browser)
        # Every size keeps touch targets and text readable; at a phone's size (390 x 844) no screw is under
        # the largest level's figure, and a small level's (level 2) under the larger one.
        report["layout"] = {"%dx%d" % wh: layout_at(browser, *wh, scale, MIN_SCREW_CSS if wh == (WIDTH, HEIGHT)
                                                    else None, out) for wh in SIZES}
        browser.resize(WIDTH, HEIGHT, scale)
        safe_area(browser, report)

        level = largest_level(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
        browser.navigate(server.url("index.html?level=" + level))
        wait_for_level(browser)
        wait_until_playable(browser)
        report["layout"]["largest level at %dx%d" % (WIDTH, HEIGHT)] = layout_at(
            browser, WIDTH, HEIGHT, scale, None, out, "largest-level")
        settle_resolution(browser)
        browser.evaluate("Pinfall.clearTimes()")
        cpu, frame = browser.cpu_seconds(), state(browser)["frame"]
        time.sleep(5.0)
        s = state(browser)
        frames = max(1, s["frame"] - frame)
        # What the browser spends beside the game's own frame: drawing it (its GPU process, in software
        # here) and running the page.
        browser_ms = {"browser_%s_cpu_ms_per_frame" % k: round((v - cpu[k]) * 1000 / frames, 1)
                      for k, v in browser.cpu_seconds().items()}
        report["largest_level"] = {"level": int(level), "canvas": "%dx%d" % (s["width"], s["height"]),
                                   **{k: round(v, 2) if isinstance(v, float) else v for k, v in s["times"].items()},
                                   **browser_ms}
        del report["out"]
        print("browser test: passed " + json.dumps(report), flush=True)
        return 0
    except (Failure, RuntimeError, TimeoutError) as e:
        browser.screenshot(os.path.join(out, "failure.png"))
        report.pop("out", None)
        print("browser test: FAILED: %s\n  so far: %s\n  page console:\n    %s" % (
            e, json.dumps(report), "\n    ".join(browser.console[-40:])), file=sys.stderr, flush=True)
        return 1
    finally:
        browser.close()
        server.stop()
        shutil.rmtree(served, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
