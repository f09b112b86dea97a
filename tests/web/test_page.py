"""The game in a phone-sized headless Chromium: boot, the start screen, touch, background."""

import base64
import os
import subprocess
import tempfile

import pixels
from webcase import DESKTOP_GAME, FADE_IN_FRAMES, OUT_DIR, PHONE, WebTestCase, record_figure

# Read in the page: what a player would see of it.
PAGE_STATE = """(() => {
  const canvas = document.getElementById('canvas');
  const rect = canvas.getBoundingClientRect();
  const message = document.getElementById('message');
  const style = getComputedStyle(canvas);
  const root = document.scrollingElement;
  return {
    canvasLeft: rect.left, canvasTop: rect.top, canvasWidth: rect.width, canvasHeight: rect.height,
    bufferWidth: canvas.width, bufferHeight: canvas.height, ratio: devicePixelRatio,
    viewWidth: innerWidth, viewHeight: innerHeight,
    scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight,
    touchAction: style.touchAction, userSelect: style.userSelect || style.webkitUserSelect,
    canvasShown: style.visibility !== 'hidden',
    loadingShown: !document.getElementById('loading').hidden,
    message: message.hidden ? null : message.innerText,
    viewport: document.querySelector('meta[name=viewport]').content,
  };
})()"""

# A phone screen's device pixel ratio that is not a whole number, as many are.
RATIO = 1.5

MESSAGE = """(() => {
  const message = document.getElementById('message');
  return message.hidden ? null : {title: message.querySelector('h1').textContent, text: message.querySelector('p').innerText,
                                  loading: !document.getElementById('loading').hidden,
                                  canvasShown: getComputedStyle(document.getElementById('canvas')).visibility !== 'hidden'};
})()"""


class StartScreenTest(WebTestCase):
    def test_boot_shows_a_drawn_start_screen_filling_the_phone_screen(self):
        browser = self.start_browser()
        page = self.open_game(browser, scale=RATIO)
        seconds = self.boot(page)
        record_figure("navigation_to_start_screen_s", round(seconds, 2))
        page.wait_until("document.getElementById('loading').hidden", 30, "the loading bar hiding at the first frame")
        page.next_frames(30)
        state = page.evaluate(PAGE_STATE)
        width, height = PHONE
        cases = [
            ("canvas covers the viewport", (state["canvasLeft"], state["canvasTop"], state["canvasWidth"], state["canvasHeight"]),
             (0, 0, width, height)),
            ("drawing buffer at the device pixel ratio", (state["bufferWidth"], state["bufferHeight"]),
             (round(width * RATIO), round(height * RATIO))),
            ("page does not scroll", (state["scrollWidth"], state["scrollHeight"]), (width, height)),
            ("touches reach the game unhandled", state["touchAction"], "none"),
            ("text cannot be selected", state["userSelect"], "none"),
            ("the game is shown, nothing over it", (state["canvasShown"], state["loadingShown"], state["message"]),
             (True, False, None)),
        ]
        for what, seen, wanted in cases:
            with self.subTest(what):
                self.assertEqual(seen, wanted, f"{what}: page state {state}")
        for setting in ("width=device-width", "initial-scale=1", "user-scalable=no"):
            with self.subTest(setting):
                self.assertIn(setting, state["viewport"])

        if any(line.startswith("Uncaught") for line in page.lines):
            raise page.failure("the page threw while booting")
        # The browser rejects GL calls WebGL 2 lacks with a warning and draws on without them.
        complaints = [entry for entry in page.browser_log if "WebGL" in entry or "GL_" in entry or " network:" in entry]
        if complaints:
            self.fail(f"the browser complained {len(complaints)} times while the game booted:\n  " + "\n  ".join(complaints[:5]))
        path = os.path.join(OUT_DIR, "start.png")
        image = pixels.decode(page.screenshot(path))
        self.assertEqual((image.width, image.height), (round(width * RATIO), round(height * RATIO)))
        # A drawn city road has sky, buildings, lanes, cars and text: hundreds of colours in
        # every part of the screen; a blank or cleared canvas has one or two.
        halves = {"top": (0, 0, image.width, image.height // 2),
                  "bottom": (0, image.height // 2, image.width, image.height)}
        for name, box in halves.items():
            with self.subTest(f"{name} half is drawn"):
                self.assertGreater(len(image.region_colours(*box, step=3)), 64, f"{path}: {name} half looks blank")

    def test_turning_the_screen_keeps_an_upright_game_at_the_device_pixel_ratio(self):
        page = self.open_game(self.start_browser(), scale=RATIO)
        self.boot(page)
        # Sideways the game keeps an upright column in the middle; upright again it fills the
        # screen. Each time the drawing buffer follows the new size.
        shapes = [
            ("sideways", (720, 405), (720 - 405 * 0.75) / 2, 405 * 0.75),
            ("upright again", PHONE, 0, PHONE[0]),
        ]
        for name, (width, height), left, column in shapes:
            with self.subTest(name):
                page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                                 "deviceScaleFactor": RATIO, "mobile": True})
                page.next_frames(20)
                state = page.evaluate(PAGE_STATE)
                self.assertAlmostEqual(state["canvasLeft"], left, delta=0.5, msg=state)
                self.assertAlmostEqual(state["canvasWidth"], column, delta=0.5, msg=state)
                self.assertEqual(state["canvasHeight"], height, state)
                self.assertAlmostEqual(state["bufferWidth"], column * RATIO, delta=1, msg=state)
                self.assertAlmostEqual(state["bufferHeight"], height * RATIO, delta=1, msg=state)
                self.assertEqual((state["scrollWidth"], state["scrollHeight"]), (width, height), state)
                page.screenshot(os.path.join(OUT_DIR, name.replace(" ", "-") + ".png"))

    def test_the_loading_bar_shows_until_the_game_draws(self):
        browser = self.start_browser()
        page = browser.open_page()
        self.addCleanup(page.close)
        page.emulate_phone(*PHONE)
        held = []
        page.call("Fetch.enable", {"patterns": [{"urlPattern": "*/gapdrive.data*", "requestStage": "Request"}]})
        page.on("Fetch.requestPaused", lambda params: held.append(params["requestId"]))
        page.navigate(self.site.url)
        page.wait_until("document.getElementById('loading').offsetHeight > 0", 30, "the loading bar showing")
        image = pixels.decode(page.screenshot(os.path.join(OUT_DIR, "loading.png")))
        self.assertGreater(len(image.colours(step=2)), 8, "the loading screen is blank")
        self.assertEqual(len(held), 1, "the page asked for the data file more or less than once")
        page.call("Fetch.continueRequest", {"requestId": held[0]})
        self.boot(page)
        page.wait_until("document.getElementById('loading').hidden", 30, "the loading bar hiding at the first frame")

    def test_a_press_on_the_start_screen_starts_the_run_and_the_sound(self):
        # Whatever number the browser gives the finger, the first finger down is the one that
        # plays; on a computer the mouse is the finger. Browsers allow sound only from a
        # gesture: the first press also turns it on.
        presses = [
            ("touch numbered from 0", lambda page: page.tap(*self.centre(), finger=0)),
            ("touch numbered as iOS Safari does", lambda page: page.tap(*self.centre(), finger=2938475)),
            ("mouse click", lambda page: page.click(*self.centre())),
        ]
        for name, press in presses:
            with self.subTest(name):
                page = self.open_game(self.start_browser())
                self.boot(page)
                page.next_frames(FADE_IN_FRAMES)
                mark = page.mark()
                self.assertIn("Audio: silent until the first touch", page.lines)
                press(page)
                page.wait_for_line(r"Audio: OpenAL after the first touch", 30, mark)
                page.wait_for_lines([r"OnPauseClick", r"RUNNING"], 30, mark)

    def test_hiding_the_page_pauses_the_run_and_showing_it_lets_a_press_resume(self):
        page = self.open_game(self.start_browser())
        self.boot(page)
        page.next_frames(FADE_IN_FRAMES)
        page.tap(*self.centre())
        page.wait_for_lines([r"OnPauseClick", r"RUNNING"], 30)

        mark = page.mark()
        other_tab = page.send_to_background()
        page.wait_until("document.visibilityState === 'hidden'", 10, "the page turning hidden")
        page.pump(1.0)
        page.bring_to_front(other_tab)
        page.wait_until("document.visibilityState === 'visible'", 10, "the page turning visible")
        # The notification may arrive as the page hides or with its next frame once it shows:
        # either way the run is paused before the player sees it again.
        hidden_at = page.wait_for_lines([r"OnApplicationPause True", r"OnPauseClick", r"PAUSED"], 30, mark)
        shown_at = page.wait_for_line(r"OnApplicationPause False", 30, mark)
        self.assertGreater(shown_at, hidden_at, page.failure("shown before it was paused"))
        # Back from the background the pause menu waits for the player: the run stays frozen
        # until a press, and no crash or finish happens meanwhile.
        page.next_frames(60)
        self.assertFalse([line for line in page.lines[mark:] if line in ("RUNNING", "FINISH", "FinishLevel()")
                          or line.startswith("Death()")], page.failure("the run went on behind the pause menu"))
        mark = page.mark()
        page.tap(*self.centre())
        page.wait_for_lines([r"OnPauseClick", r"RUNNING"], 30, mark)

    def test_the_browsers_back_gesture_reaches_the_game_as_its_back_key(self):
        # The player's first press lets the page stand a history entry in front of itself; going
        # back from it is the game's back key, not a step away from the page.
        page = self.open_game(self.start_browser())
        self.boot(page)
        page.next_frames(FADE_IN_FRAMES)
        page.tap(*self.centre())
        page.wait_for_lines([r"OnPauseClick", r"RUNNING"], 30)
        mark = page.mark()
        page.evaluate("history.back()")
        page.wait_for_line(r"\$Dialog# Back key found no dialog to close", 30, mark)
        self.assertTrue(page.evaluate("document.getElementById('canvas') !== null"), page.failure("the back gesture left the page"))


class DesktopLikenessTest(WebTestCase):
    """The same game with the same seed and step draws the same picture in the browser (WebGL 2
    on SwiftShader) as the desktop binary (OpenGL ES on llvmpipe): what a WebGL 2 limit breaks,
    a texture format or a state WebGL lacks, shows as a difference."""

    FRAMES = 240  # the start screen, with the HUD, the road, traffic and every kind of text

    def test_the_start_screen_looks_as_the_desktop_build_draws_it(self):
        self.assertTrue(os.access(DESKTOP_GAME, os.X_OK), f"{DESKTOP_GAME} is missing: build it with scripts/build release")
        page = self.open_game(self.start_browser(), f"seed=1&fixed-dt=0.0166667&frames={self.FRAMES}")
        page.wait_for_line(r"Run ended with status 0", 120)
        page.next_frames(2)
        web = pixels.decode(page.screenshot(os.path.join(OUT_DIR, "likeness-web.png")))

        desktop_path = os.path.join(OUT_DIR, "likeness-desktop.png")
        with tempfile.TemporaryDirectory(prefix="gapdrive-desktop-") as data:
            run = subprocess.run([DESKTOP_GAME, "--headless", "--fixed-dt", "0.0166667", "--seed", "1", "--data-dir", data,
                                  "--size", f"{PHONE[0]}x{PHONE[1]}", "--frames", str(self.FRAMES),
                                  "--screenshot", f"{self.FRAMES - 1}:{desktop_path}"],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout[-2000:])
        with open(desktop_path, "rb") as file:
            desktop = pixels.decode(file.read())

        share, difference = pixels.share_differing(web, desktop, 64)
        diff_path = os.path.join(OUT_DIR, "likeness-difference.png")
        with open(diff_path, "wb") as file:
            file.write(pixels.encode(difference))
        record_figure("start_screen_pixels_differing_from_desktop", round(share, 4))
        # Two software rasterisers differ on a few edge pixels (about 0.1 %); a wrong texture
        # or blend changes whole words and sprites.
        self.assertLess(share, 0.01, f"{share:.1%} of the pixels differ: see {diff_path}")


class FailureMessageTest(WebTestCase):
    """Whatever keeps the game from running, the page says so in words instead of staying blank."""

    def assert_message(self, page, title, picture):
        shown = page.wait_until(MESSAGE, 30, "a message on the page")
        self.assertEqual(shown["title"], title, shown)
        self.assertGreater(len(shown["text"]), 40, shown)
        self.assertFalse(shown["loading"], "the loading bar stays over the message")
        self.assertFalse(shown["canvasShown"], "the canvas stays over the message")
        image = pixels.decode(page.screenshot(os.path.join(OUT_DIR, picture)))
        # Words on the page: light text pixels on the dark background.
        self.assertTrue(any(min(image.pixel(x, y)) > 200 for y in range(0, image.height, 2) for x in range(0, image.width, 2)),
                        "no text is drawn")
        self.assertNotIn("Game Init()", page.lines)

    def test_a_browser_that_lacks_what_the_game_needs_says_why_and_loads_nothing(self):
        cases = [
            # WebGL 2 turned off the way a browser's settings or an old GPU driver leave it.
            ("no WebGL 2", ["--disable-webgl2"], None, "This browser cannot show Gapdrive", "WebGL 2"),
            # A browser from before WebAssembly tail calls (iOS 17 Safari) fails every module
            # that uses them; this chromium has them, so the page is told otherwise.
            ("no WebAssembly tail calls", [], "WebAssembly.validate = () => false;",
             "This browser is too old for Gapdrive", "Safari 18.2"),
        ]
        for name, flags, script, title, words in cases:
            with self.subTest(name):
                browser = self.start_browser(flags)
                page = browser.open_page()
                self.addCleanup(page.close)
                page.emulate_phone(*PHONE)
                if script:
                    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": script})
                page.navigate(self.site.url)
                self.assert_message(page, title, "message-" + name.replace(" ", "-") + ".png")
                self.assertIn(words, page.evaluate("document.querySelector('#message p').textContent"))
                self.assertEqual(page.evaluate("typeof Module.calledRun"), "undefined", "the game module was loaded anyway")
                browser.close()

    def test_a_module_that_cannot_load_or_start_shows_a_message(self):
        # Each case spoils one download on its way to the page, or asks the game for what it
        # cannot do.
        cases = [
            ("script unreachable", "", ("gapdrive.js", {"fail": "ConnectionRefused"}), "Gapdrive could not load", "connection"),
            ("script missing", "", ("gapdrive.js", {"code": 404, "body": b"Not Found"}), "Gapdrive could not load", "connection"),
            ("wasm does not compile", "", ("gapdrive.wasm", {"code": 200, "body": b"\0asm\x01\0\0\0garbage"}),
             "Gapdrive stopped", "WebAssembly"),
            ("data file missing", "", ("gapdrive.data", {"code": 404, "body": b"Not Found"}), "Gapdrive could not start",
             "gapdrive.data"),
            ("unknown option in the address", "bogus=1", None, "Gapdrive stopped", "unknown option '--bogus'"),
        ]
        for name, query, spoiled, title, words in cases:
            with self.subTest(name):
                browser = self.start_browser()
                page = browser.open_page()
                self.addCleanup(page.close)
                page.emulate_phone(*PHONE)
                if spoiled:
                    spoil(page, *spoiled)
                page.navigate(self.site.url + ("?" + query if query else ""))
                self.assert_message(page, title, "message-" + name.replace(" ", "-") + ".png")
                self.assertIn(words, page.evaluate("document.querySelector('#message p').textContent"))
                browser.close()


    def test_a_lost_display_says_so_instead_of_freezing(self):
        # What a phone does to the GL context of a page it needs the memory of.
        page = self.open_game(self.start_browser())
        self.boot(page)
        page.evaluate("Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context').loseContext()")
        shown = page.wait_until(MESSAGE, 30, "a message on the page")
        self.assertEqual(shown["title"], "Gapdrive lost its display", shown)
        self.assertFalse(shown["canvasShown"], shown)


def spoil(page, file, response):
    """Answers the page's request for `file` with `response` instead of the server's."""
    page.call("Fetch.enable", {"patterns": [{"urlPattern": "*/" + file + "*", "requestStage": "Request"}]})

    def answer(params):
        if "fail" in response:
            page.call("Fetch.failRequest", {"requestId": params["requestId"], "errorReason": response["fail"]})
            return
        page.call("Fetch.fulfillRequest", {
            "requestId": params["requestId"], "responseCode": response["code"],
            "responseHeaders": [{"name": "Content-Type", "value": "application/wasm" if file.endswith(".wasm") else "text/plain"}],
            "body": base64.b64encode(response["body"]).decode()})

    page.on("Fetch.requestPaused", answer)
