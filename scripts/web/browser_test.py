#!/usr/bin/env python3
"""The browser test: headless Chromium at a phone's size loads the page from a local server, waits for
the first frame, answers the consent dialog with a tap (which starts the sound), plays level 1 with taps
where the game's own bot would tap (sent as touches and mouse clicks, so they take the page's real input
path), checks the win, reloads and checks that the progress was kept, then times the frames on the
largest level. Screenshots go to the output folder.

usage: browser_test.py PAGE_DIR OUT_DIR [PIXELS_PER_CSS_PIXEL (default 2)]"""
import glob
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402

WIDTH, HEIGHT = 390, 844  # a phone in portrait, CSS pixels
TAP_PAUSE = 0.3  # seconds between taps: a quick player


class Failure(Exception):
    pass


def wait_for(what, check, timeout):
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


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


def answer_consent(browser, accept, tries=5):
    """Taps Accept until the dialog goes: on a slow machine a tap may land while it is still opening."""
    for _ in range(tries):
        browser.touch(accept["x"], accept["y"])
        try:
            wait_for("the consent dialog to close", lambda: not json.loads(browser.evaluate(
                "JSON.stringify(Pinfall.button('Accept'))")), 3)
            return
        except Failure:
            accept = json.loads(browser.evaluate("JSON.stringify(Pinfall.button('Accept'))")) or accept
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


def largest_level(assets):
    files = glob.glob(os.path.join(assets, "levels", "level *.json"))
    return max(files, key=lambda f: open(f).read().count('"id"')).rsplit(" ", 1)[1].split(".")[0]


def main():
    page, out = sys.argv[1], sys.argv[2]
    scale = float(sys.argv[3]) if len(sys.argv) > 3 else 2.0
    os.makedirs(out, exist_ok=True)
    server = Server(page).start()
    browser = Browser(WIDTH, HEIGHT, scale)
    report = {}
    try:
        url = server.url("index.html")
        started = time.monotonic()
        browser.navigate(url)
        s = wait_for_level(browser)
        report["seconds_to_first_level"] = round(time.monotonic() - started, 1)
        accept = wait_for("the consent dialog", lambda: json.loads(browser.evaluate(
            "JSON.stringify(Pinfall.button('Accept'))")), 30)
        browser.screenshot(os.path.join(out, "consent.png"))
        answer_consent(browser, accept)
        if s["level"] != 1:
            raise Failure("a new player starts on level %d, not 1" % s["level"])
        if not s["saves"]:
            raise Failure("the store is not persistent in the page")
        if not s["sound"]:
            raise Failure("the page has no sound output")
        wait_for("the tap to start the sound", lambda: browser.evaluate("Pinfall.audioState()") == "running", 10)
        wait_until_playable(browser)
        browser.screenshot(os.path.join(out, "level-1.png"))
        report["renderer"] = s["renderer"]
        report["canvas"] = "%dx%d" % (s["width"], s["height"])

        s, taps = play(browser)
        report["level_1"] = {"result": s["result"], "taps": taps, "effects": s["effects"]}
        if s["effects"] < taps:
            raise Failure("%d taps played only %d sound effects" % (taps, s["effects"]))
        if s["result"] != "win":
            raise Failure("level 1 was lost after %d taps" % taps)
        s = wait_for("the win to be saved", lambda: (s := state(browser)) and s["stored_level"] == "1" and s, 30)
        wait_for("the saves to reach IndexedDB", lambda: browser.evaluate(
            "Pinfall.syncs() > 0 && !Pinfall.syncing()"), 30)
        time.sleep(1.0)
        browser.screenshot(os.path.join(out, "win.png"))

        browser.call("Page.reload")
        s = wait_for_level(browser)
        report["after_reload"] = {"level": s["level"], "stored_level": s["stored_level"]}
        if s["level"] != 2 or s["stored_level"] != "1":
            raise Failure("after a reload the game shows level %d (stored %s), not level 2" % (
                s["level"], s["stored_level"]))
        wait_until_playable(browser)
        browser.screenshot(os.path.join(out, "after-reload.png"))

        level = largest_level(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
        browser.navigate(server.url("index.html?level=" + level))
        wait_for_level(browser)
        wait_until_playable(browser)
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
        browser.screenshot(os.path.join(out, "largest-level.png"))
        report["largest_level"] = {"level": int(level), "canvas": "%dx%d" % (s["width"], s["height"]),
                                   **{k: round(v, 2) if isinstance(v, float) else v for k, v in s["times"].items()},
                                   **browser_ms}
        print("browser test: passed " + json.dumps(report), flush=True)
        return 0
    except (Failure, RuntimeError, TimeoutError) as e:
        browser.screenshot(os.path.join(out, "failure.png"))
        print("browser test: FAILED: %s\n  so far: %s\n  page console:\n    %s" % (
            e, json.dumps(report), "\n    ".join(browser.console[-40:])), file=sys.stderr, flush=True)
        return 1
    finally:
        browser.close()
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
