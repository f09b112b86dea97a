"""The game as a phone app: installable by Chromium's own verdict, playing offline from its
service worker, replaced whole by a newer build, and keeping the screen lit while it runs."""

import json
import os
import re
import shutil
import struct
import subprocess
import tempfile
import urllib.request

from webcase import BOOT_TIMEOUT, FADE_IN_FRAMES, OUT_DIR, ROOT, START_SCREEN, WEB_DIR, Site, WebTestCase, record_figure, stored_save

PACK = os.path.join(ROOT, "web", "offline", "pack.py")

# Resolves once the service worker controls the page and its cache holds the build.
OFFLINE_READY = """navigator.serviceWorker.ready.then(async registration => {
  for (let i = 0; i < 600 && !navigator.serviceWorker.controller; ++i) await new Promise(r => setTimeout(r, 50));
  return {controlled: !!navigator.serviceWorker.controller, caches: await caches.keys(),
          active: registration.active && registration.active.state};
})"""

CACHES = "caches.keys()"


def build_version(directory):
    with open(os.path.join(directory, "sw.js")) as file:
        return re.search(r'const VERSION = "([0-9a-f]+)"', file.read()).group(1)


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


class InstallTest(WebTestCase):
    def test_the_manifest_parses_and_chromium_finds_the_game_installable(self):
        page = self.open_game(self.start_browser())
        self.boot(page)
        ready = page.evaluate(OFFLINE_READY, timeout=60, await_promise=True)
        self.assertTrue(ready["controlled"], ready)

        manifest = page.call("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [], manifest)
        self.assertTrue(manifest["url"].endswith("/manifest.webmanifest"), manifest["url"])
        parsed = json.loads(manifest["data"])
        cases = [
            ("name", parsed.get("name"), "Gapdrive"),
            ("short name", parsed.get("short_name"), "Gapdrive"),
            ("display", parsed.get("display") in ("standalone", "fullscreen"), True),
            ("orientation", parsed.get("orientation"), "portrait"),
            ("start_url inside scope", (parsed.get("start_url"), parsed.get("scope")), ("./", "./")),
            # The splash a launcher shows before the page paints has the page's own colour.
            ("background matches the page", parsed.get("background_color"), "#0b2236"),
            ("theme matches the page", parsed.get("theme_color"), "#0b2236"),
        ]
        for what, seen, wanted in cases:
            with self.subTest(what):
                self.assertEqual(seen, wanted, parsed)

        errors = page.call("Page.getInstallabilityErrors").get("installabilityErrors")
        self.assertEqual(errors, [], "Chromium would not offer to install the game")

        # Every icon the manifest names is a PNG of the size it claims, and one is maskable.
        icons = parsed["icons"]
        self.assertIn("maskable", [icon.get("purpose") for icon in icons])
        for icon in icons:
            with self.subTest(icon["src"]):
                with urllib.request.urlopen(self.site.url + icon["src"], timeout=10) as reply:
                    self.assertEqual(reply.headers["Content-Type"], "image/png")
                    width, height = png_size(reply.read())
                self.assertEqual(f"{width}x{height}", icon["sizes"])
        with urllib.request.urlopen(self.site.url + "manifest.webmanifest", timeout=10) as reply:
            self.assertEqual(reply.headers["Content-Type"], "application/manifest+json")

    def test_the_server_sends_each_file_compressed_where_the_browser_accepts_it(self):
        sizes = {}
        for name in ("index.html", "page.js", "gapdrive.js", "gapdrive.wasm", "gapdrive.data"):
            with open(os.path.join(WEB_DIR, name), "rb") as file:
                raw = file.read()
            for accept, encoding in (("br, gzip", "br"), ("gzip", "gzip"), ("identity", None)):
                with self.subTest(name=name, accept=accept):
                    request = urllib.request.Request(self.site.url + name, headers={"Accept-Encoding": accept})
                    with urllib.request.urlopen(request, timeout=10) as reply:
                        body = reply.read()
                        self.assertEqual(reply.headers.get("Content-Encoding"), encoding)
                        self.assertEqual(int(reply.headers["Content-Length"]), len(body))
                    if encoding is None:
                        self.assertEqual(body, raw)
                    elif encoding == "br":
                        sizes[name] = {"raw": len(raw), "sent": len(body)}
        total = {kind: sum(size[kind] for size in sizes.values()) for kind in ("raw", "sent")}
        record_figure("wire_bytes", {**sizes, "total": total})
        self.assertLessEqual(total["sent"], 1_000_000, f"the first visit sends {total['sent']} bytes: {sizes}")


class OfflineTest(WebTestCase):
    def test_with_the_network_off_a_reload_boots_and_a_run_plays_on(self):
        page = self.open_game(self.start_browser())
        self.boot(page)
        page.evaluate(OFFLINE_READY, timeout=60, await_promise=True)
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions",
                  {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        mark = page.mark()
        page.reload()
        page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT, mark)
        page.wait_until("document.getElementById('loading').hidden && document.getElementById('message').hidden",
                        30, "the game showing with no message over it")
        # A run started offline goes on: nothing the game needs comes from the network.
        page.next_frames(FADE_IN_FRAMES)
        mark = page.mark()
        page.tap(*self.centre())
        page.wait_for_lines([r"OnPauseClick", r"RUNNING"], 30, mark)
        page.next_frames(120)
        self.assertFalse([line for line in page.lines[mark:] if line.startswith(("Error: ", "Uncaught"))],
                         page.failure("the game failed without the network"))


class UpdateTest(WebTestCase):
    """A second build served on the same address: the visit that finds it plays the build it
    started with, the next visit plays the new one whole, the old cache goes and the save stays."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="gapdrive-builds-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, True)
        cls.first = os.path.join(cls.folder, "first")
        cls.second = os.path.join(cls.folder, "second")
        ignore = shutil.ignore_patterns("CMakeFiles", "*.a", "host-headers", "resources", ".ninja*", "*.cmake",
                                        "build.ninja", "CMakeCache.txt", "compile_commands.json")
        shutil.copytree(WEB_DIR, cls.first, ignore=ignore)
        shutil.copytree(WEB_DIR, cls.second, ignore=ignore)
        index = os.path.join(cls.second, "index.html")
        with open(index) as file:
            text = file.read()
        with open(index, "w") as file:
            file.write(text.replace("<title>Gapdrive</title>", '<title>Gapdrive</title>\n<meta name="build" content="second">'))
        for stale in (index + ".br", index + ".gz"):
            os.remove(stale)
        subprocess.run(["/usr/bin/python3", PACK, cls.second], check=True)

    def serve(self, directory, port=0):
        site = Site(directory, port)
        self.addCleanup(site.close)
        return site

    def visit(self, browser, site):
        page = browser.open_page()
        self.addCleanup(page.close)
        page.emulate_phone(405, 720)
        page.navigate(site.url)
        page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT)
        return page

    def which_build(self, page):
        return page.evaluate("(document.querySelector('meta[name=build]') || {content: 'first'}).content")

    def test_a_new_build_replaces_the_old_one_whole_at_the_next_visit_and_the_save_stays(self):
        first, second = build_version(self.first), build_version(self.second)
        self.assertNotEqual(first, second, "the builds' caches must differ")
        browser = self.start_browser()

        site = self.serve(self.first)
        page = self.visit(browser, site)
        page.evaluate(OFFLINE_READY, timeout=60, await_promise=True)
        page.wait_until("typeof Module !== 'undefined'", 10)
        save = None
        for _ in range(100):
            save = stored_save(page)
            if save:
                break
            page.pump(0.1)
        self.assertTrue(save, "the first visit saved nothing")
        self.assertIn(f"gapdrive-{first}", page.evaluate(CACHES, await_promise=True))
        port = site.port
        site.close()

        site = self.serve(self.second, port)
        mark = page.mark()
        page.navigate(site.url)
        page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT, mark)
        self.assertEqual(self.which_build(page), "first", "a page must not switch builds while it runs")
        # Its cache is there once every file has arrived, a moment before the worker takes over;
        # a visit in between is still the old worker's.
        page.wait_until(f"Promise.all([caches.keys(), navigator.serviceWorker.getRegistration()]).then(([names, r]) =>"
                        f" names.includes('gapdrive-{second}') && !!r && !r.installing && !r.waiting && !!r.active)", 60,
                        "the new build installed beside the old one")

        mark = page.mark()
        page.navigate(site.url)
        page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT, mark)
        self.assertEqual(self.which_build(page), "second", "the next visit runs the new build")
        page.wait_until(f"caches.keys().then(names => !names.includes('gapdrive-{first}'))", 30,
                        "the old build's cache being deleted")
        self.assertEqual(stored_save(page), save, "the save game outlives the update")


# Chromium's offer to install, as the browser raises it on a page it finds installable; the
# test's own stands in for it, since headless Chromium never offers.
INSTALL_OFFER = """(() => {
  const offer = new Event('beforeinstallprompt', {cancelable: true});
  offer.prompt = () => { window.installPrompts = (window.installPrompts || 0) + 1; return Promise.resolve(); };
  offer.userChoice = Promise.resolve({outcome: 'accepted'});
  window.dispatchEvent(offer);
  return offer.defaultPrevented;
})()"""


class InstallButtonTest(WebTestCase):
    # Where the start screen's gear and the settings' Install button sit on the phone screen:
    # the 1080 x 1920 interface scaled to fit 405 x 720.
    SCALE = 405 / 1080
    GEAR = (105 * SCALE, 110 * SCALE)
    INSTALL = ((540 + 480 - 335) * SCALE, (960 + 60 - 680 + 100) * SCALE)

    def open_settings(self, page):
        page.tap(*self.GEAR)
        page.next_frames(40)  # the card has scaled in

    def test_the_settings_offer_installing_only_where_the_browser_does(self):
        for offered in (False, True):
            with self.subTest(offered=offered):
                page = self.open_game(self.start_browser())
                self.boot(page)
                page.next_frames(30)
                if offered:
                    self.assertTrue(page.evaluate(INSTALL_OFFER), "the page keeps the offer from the browser's banner")
                self.open_settings(page)
                page.screenshot(os.path.join(OUT_DIR, f"settings_install_{'offered' if offered else 'none'}.png"))
                page.tap(*self.INSTALL)
                page.next_frames(20)
                self.assertEqual(page.evaluate("window.installPrompts || 0"), 1 if offered else 0)
                if offered:
                    page.tap(*self.INSTALL)
                    page.next_frames(20)
                    self.assertEqual(page.evaluate("window.installPrompts"), 1, "the offer is used once")
