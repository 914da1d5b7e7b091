#!/usr/bin/env python3
"""The web build played in headless Chromium, as a player would with mouse and finger.

    browser_test.py SITE_DIR SCREENSHOT_CHECK OUT_DIR [--chromium PATH] [--measure SECONDS]

Serves SITE_DIR (index.html, tessaroid.js/.wasm/.data) on 127.0.0.1, opens it with fresh browser
storage, waits for the main menu, clicks PLAY, steers for a few seconds with mouse drags and a
finger and wins the round with the developer key, checking each screen by its pixels
(SCREENSHOT_CHECK screen KIND); on the way the settings' rate button must open the store's address
in a new tab and the buttons must vibrate through the browser's vibration call. Then it reloads the page: the level the round reached must still be
in the saves, read back from the browser's storage, and the game must go on from it (a second win
moves it one further). The pictures are kept in OUT_DIR. With --measure it also lets the built-in
player play level 1 for SECONDS and prints its frame times.
Exits 0 when everything holds, 1 naming the first thing that did not.
"""
import argparse
import base64
import functools
import http.server
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, DevToolsError  # noqa: E402

WIDTH, HEIGHT = 540, 960  # a portrait window: the page's canvas fills it
REFERENCE = (1080, 1920)  # the screens' authored size


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every load must fetch the build just made.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def reference_point(x, y):
    """A point of the authored 1080 x 1920 layout (x from the centre line, y up from the bottom)
    in the page's pixels, as the game's canvas scaler places it."""
    scale = ((WIDTH / REFERENCE[0]) * (HEIGHT / REFERENCE[1])) ** 0.5
    return WIDTH / 2 + x * scale, HEIGHT - y * scale


class Session:
    def __init__(self, page, check, out):
        self.page = page
        self.check = check
        self.out = out
        self.shots = 0

    def screen(self, name):
        self.shots += 1
        path = os.path.join(self.out, f"{self.shots:02d}-{name}.png")
        self.page.screenshot(path)
        return path

    def reads_as(self, kind, path):
        result = subprocess.run([self.check, "screen", kind, path], capture_output=True, text=True)
        return result.returncode == 0, (result.stdout + result.stderr).strip()

    def wait_screen(self, kind, name, timeout):
        deadline = time.monotonic() + timeout
        last = ""
        while time.monotonic() < deadline:
            path = self.screen(name)
            ok, last = self.reads_as(kind, path)
            if ok:
                print(last)
                return path
            os.remove(path)
            self.shots -= 1
            time.sleep(0.5)
        raise Failure(f"the page did not show the {kind} screen within {timeout} s; last reading: {last}")

    def start_game(self, url, timeout=120):
        self.page.call("Page.navigate", url=url)
        self.wait_game(timeout)

    def wait_game(self, timeout=120):
        # A page that already has the frame hook is the one before a navigation or reload.
        self.page.wait_for("!window.tessaroidFrameTimes && typeof Module !== 'undefined' && Module.calledRun === true",
                           timeout, "the game to start")
        # Frame times from the browser's own frame loop: the time each frame of the game took.
        self.page.evaluate("""(() => {
            window.tessaroidFrameTimes = [];
            window.tessaroidFrameGaps = [];
            let started = 0, last = 0;
            Module.preMainLoop = () => {
                started = performance.now();
                if (last) window.tessaroidFrameGaps.push(started - last);
                last = started;
            };
            Module.postMainLoop = () => { window.tessaroidFrameTimes.push(performance.now() - started); };
            return true;
        })()""")

    def saved_level(self):
        data = self.page.evaluate("""(() => {
            try { const bytes = FS.readFile('/saves/prefs.sqlite'); let text = '';
                  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
                  return btoa(text); } catch (e) { return null; } })()""")
        if data is None:
            return None
        with tempfile.NamedTemporaryFile(suffix=".sqlite", delete=False) as copy:
            copy.write(base64.b64decode(data))
        try:
            with sqlite3.connect(copy.name) as db:
                row = db.execute("SELECT value FROM prefs WHERE key = 'Level'").fetchone()
            return int(row[0]) if row else None
        finally:
            os.remove(copy.name)

    def frame_times(self):
        """The time each frame took since the last call, and the times from one frame's start to the next's."""
        return (self.page.evaluate("window.tessaroidFrameTimes.splice(0)") or [],
                self.page.evaluate("window.tessaroidFrameGaps.splice(0)") or [])


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def steer(session, seconds):
    """Mouse drags, then a finger, around the lower middle of the screen, where the stick appears."""
    page = session.page
    cx, cy = reference_point(0, 600)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for dx, dy in ((90, 0), (0, -90), (-90, 0), (0, 90)):
            page.drag([(cx, cy)] + [(cx + dx * i / 5, cy + dy * i / 5) for i in range(1, 6)] * 2, 0.05)
        page.touch_drag([(cx, cy)] + [(cx - 80 * i / 5, cy - 40 * i / 5) for i in range(1, 6)] * 2, 0.05)


def win_round(session):
    session.page.key(" ", "Space", 32)


def tabs(page):
    return [t for t in page.call("Target.getTargets")["targetInfos"] if t.get("type") == "page"]


def links_and_vibration(session, base_url):
    """The settings fold-out's rate button opens the store page in a new tab, and the buttons vibrate
    through the browser's vibration call."""
    page = session.page
    before = {t["targetId"] for t in tabs(page)}
    page.click(*reference_point(-430, 110))  # the settings button, bottom left
    time.sleep(1.0)
    session.screen("settings")
    page.click(*reference_point(-430, 430))  # the rate button of the fold-out
    deadline = time.monotonic() + 10
    opened = []
    while time.monotonic() < deadline and not opened:
        opened = [t for t in tabs(page) if t["targetId"] not in before]
        time.sleep(0.2)
    if not opened:
        raise Failure("the rate button opened no new tab")
    address = opened[0].get("url", "")
    for tab in opened:
        page.call("Target.closeTarget", targetId=tab["targetId"])
    if address.startswith(base_url) or not address.startswith(("http://", "https://")):
        raise Failure(f"the rate button's new tab shows {address!r}, not the store's web address")
    print(f"ok the rate button opened a new tab at {address}")
    vibrations = page.evaluate("window.tessaroidVibrations || []")
    if not vibrations or any(not isinstance(v, (int, float)) or v <= 0 for v in vibrations):
        raise Failure(f"the buttons did not vibrate through navigator.vibrate (calls: {vibrations})")
    print(f"ok the buttons vibrated through navigator.vibrate ({len(vibrations)} calls, {vibrations[0]} ms first)")
    page.click(*reference_point(-430, 110))  # folds the settings back
    time.sleep(1.0)


def play_and_keep(session, base_url):
    page = session.page
    session.start_game(base_url + "index.html?dev-keys")
    session.wait_screen("menu", "menu", 90)
    start_level = session.saved_level() or 0
    links_and_vibration(session, base_url)

    play_x, play_y = reference_point(0, 430)
    page.click(play_x, play_y)
    session.wait_screen("play", "play", 30)
    steer(session, 4)
    session.wait_screen("play-or-build", "steered", 10)

    win_round(session)
    session.wait_screen("roundend", "roundend", 30)
    # The saves store flushes at most once a second; the page then copies it to the storage.
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and (session.saved_level() or 0) <= start_level:
        time.sleep(0.25)
    level = session.saved_level()
    if level is None or level <= start_level:
        raise Failure(f"winning the round did not save a further level (saved: {level}, before: {start_level})")
    page.wait_for("(Module.tessaroidSavesPersisted || 0) > 0", 15, "the saves to reach the browser's storage")
    time.sleep(1.0)  # the copy that the last flush asked for
    print(f"ok the won round saved level {level}")

    page.call("Page.reload", ignoreCache=True)
    session.wait_game()
    kept = session.saved_level()
    if kept != level:
        raise Failure(f"after a reload the saves hold level {kept}, not the saved {level}")
    session.wait_screen("menu", "menu-after-reload", 90)
    print(f"ok the reloaded page kept level {kept}")

    page.click(play_x, play_y)
    session.wait_screen("play", "play-after-reload", 30)
    win_round(session)
    session.wait_screen("roundend", "roundend-after-reload", 30)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and (session.saved_level() or 0) <= level:
        time.sleep(0.25)
    if session.saved_level() != level + 1:
        raise Failure(f"the game did not go on from the kept level {level} (saved now: {session.saved_level()})")
    print(f"ok the game went on from the kept level to {level + 1}")


def measure(session, base_url, seconds, levels):
    # The stress level is not in the shipped level list: a build whose list names it measures it
    # too (bench/frame_times.sh makes such a list for the desktop).
    for name in levels:
        query = f"autoplay&seed=7&level={name}"
        session.start_game(base_url + "index.html?" + query)
        time.sleep(3)  # the start-up and the menu
        session.frame_times()
        time.sleep(seconds)
        times, gaps = session.frame_times()
        if len(times) < 10:
            raise Failure(f"{name}: only {len(times)} frames ran in {seconds} s")
        print(f"frame time {name}: median {statistics.median(times):.2f} ms, 99th percentile "
              f"{percentile(times, 0.99):.2f} ms over {len(times)} frames; from frame to frame: median "
              f"{statistics.median(gaps):.2f} ms, 99th percentile {percentile(gaps, 0.99):.2f} ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("check")
    parser.add_argument("out")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--measure", type=float, default=0, help="seconds of frame times to measure per level")
    parser.add_argument("--measure-levels", default="level01", help="the levels measured, by name, comma-separated")
    args = parser.parse_args()
    for name in ("index.html", "tessaroid.js", "tessaroid.wasm", "tessaroid.data"):
        if not os.path.isfile(os.path.join(args.site, name)):
            print(f"FAIL: the web build has no {name} in {args.site}")
            return 1
    os.makedirs(args.out, exist_ok=True)
    server = serve(args.site)
    base_url = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="tessaroid-chromium-")
    browser = None
    page = None
    try:
        browser = Browser.launch(args.chromium, profile, WIDTH, HEIGHT)
        page = browser.page()
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        # Each page records the vibrations it asks for (a headless browser has no vibrator to ask).
        page.call("Page.addScriptToEvaluateOnNewDocument", source="""
            window.tessaroidVibrations = [];
            navigator.vibrate = (pattern) => { window.tessaroidVibrations.push(pattern); return true; };""")
        session = Session(page, args.check, args.out)
        started = time.monotonic()
        play_and_keep(session, base_url)
        if args.measure > 0:
            measure(session, base_url, args.measure, args.measure_levels.split(","))
        print(f"The browser test passed in {time.monotonic() - started:.0f} s; pictures in {args.out}")
        return 0
    except (Failure, DevToolsError, OSError) as problem:
        print(f"FAIL: {problem}")
        if page:
            errors = [e for e in page.events if e.get("method") == "Runtime.exceptionThrown"]
            for event in errors[:5]:
                print("  page error:", event["params"]["exceptionDetails"].get("exception", {}).get("description", ""))
        return 1
    finally:
        if browser:
            browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
