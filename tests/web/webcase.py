"""What every browser test shares: the build served on 127.0.0.1, a fresh chromium per test,
the game booted to its start screen, and the figures a run reports at its end."""

import json
import os
import re
import signal
import subprocess
import sys
import unittest

from devtools import Browser, DevToolsError, track, untrack

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WEB_DIR = os.environ.get("GAPDRIVE_WEB_DIR", os.path.join(ROOT, "build", "web"))
OUT_DIR = os.path.join(ROOT, "out", "web")
# The desktop binary the browser's pictures are compared with.
DESKTOP_GAME = os.environ.get("GAPDRIVE_DESKTOP", os.path.join(ROOT, "build", "release", "gapdrive"))

# A portrait phone screen in CSS pixels; SwiftShader draws every pixel on the CPU, so the tests
# keep it small.
PHONE = (405, 720)

# Software rendering on a loaded 2-core machine is slow; these bound a hang, not a speed.
BOOT_TIMEOUT = 120.0
LEVEL_TIMEOUT = 420.0

# The game's log lines from page load to a start screen that takes a press.
START_SCREEN = [r"Game Init\(\)", r"Player\.Init"]
# Animation frames after those lines before a press counts: the start screen takes none until it
# has faded in (0.3 s), and each frame is at least a 60 Hz display's period.
FADE_IN_FRAMES = 40

FIGURES = {}

# The files the page keeps in IndexedDB (the save folder), read straight from the browser's
# storage: path -> text.
STORED_FILES = """new Promise(resolve => {
  const open = indexedDB.open('/save');
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({}); return; }
    const files = {};
    const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = event => {
      const at = event.target.result;
      if (!at) { db.close(); resolve(files); return; }
      if (at.value && at.value.contents) files[at.key] = new TextDecoder().decode(at.value.contents);
      at.continue();
    };
    cursor.onerror = () => { db.close(); resolve(null); };
  };
})"""


def record_figure(name, value):
    """Keeps a measurement for the end-of-run summary (out/web/figures.json)."""
    FIGURES[name] = value


def write_figures():
    if not FIGURES:
        return None
    os.makedirs(OUT_DIR, exist_ok=True)
    path = os.path.join(OUT_DIR, "figures.json")
    with open(path, "w") as file:
        json.dump(FIGURES, file, indent=2, sort_keys=True)
        file.write("\n")
    return path


def stored_save(page):
    """The save game as it stands in the browser's IndexedDB (a dict), or None."""
    files = page.evaluate(STORED_FILES, await_promise=True) or {}
    for path, text in files.items():
        if path.endswith("/prefs.json"):
            try:
                return json.loads(json.loads(text)["save"])
            except (ValueError, KeyError, TypeError):
                return None
    return None


class Site:
    """scripts/serve-web on a free port of 127.0.0.1, as `scripts/run --web` serves the game."""

    def __init__(self, directory=WEB_DIR, port=0):
        if not os.path.isfile(os.path.join(directory, "index.html")):
            raise RuntimeError(f"{directory}/index.html is missing: build it with scripts/build web")
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web"),
                                         "--bind", "127.0.0.1", "--port", str(port), "--directory", directory],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        start_new_session=True)
        track(self)
        line = self.process.stdout.readline().strip()
        found = re.fullmatch(r"Serving (http://127\.0\.0\.1:\d+/)", line)
        if not found:
            self.close()
            raise DevToolsError(f"scripts/serve-web did not start: {line!r}")
        self.url = found.group(1)
        self.port = int(self.url.rsplit(":", 1)[1].strip("/"))

    def close(self):
        untrack(self)
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait(timeout=5)
        self.process.stdout.close()


class WebTestCase(unittest.TestCase):
    """A test class with the build served for all its tests; each test opens its own browsers."""

    @classmethod
    def setUpClass(cls):
        cls.site = Site()
        cls.addClassCleanup(cls.site.close)

    def start_browser(self, extra_flags=()):
        """A chromium with a fresh profile, closed when the test ends whatever happens."""
        browser = Browser(extra_flags, window=PHONE)
        self.addCleanup(browser.close)
        return browser

    def open_game(self, browser, query="", scale=1.0):
        """The browser's tab as a phone, navigated to the game with the URL query `query`."""
        page = browser.open_page()
        self.addCleanup(page.close)
        page.emulate_phone(*PHONE, scale=scale)
        page.navigate(self.site.url + ("?" + query if query else ""))
        return page

    def boot(self, page):
        """Waits for the start screen; returns the seconds from the start of the navigation to
        the game's line for it."""
        index = page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT)
        return page.stamps[index] - page.loading_since

    def stats(self, page, start=0, timeout=30.0):
        """The JSON of the first "Stats {json}" console line from `start` on."""
        index = page.wait_for_line(r"Stats \{.*\}", timeout, start)
        return json.loads(page.lines[index][len("Stats "):])

    def current_stats(self, page):
        """Asks the running game for its statistics."""
        mark = page.mark()
        page.evaluate("Module.printStats()")
        return self.stats(page, mark)

    def centre(self):
        return PHONE[0] / 2, PHONE[1] / 2
