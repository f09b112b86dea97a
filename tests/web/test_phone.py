"""What a phone's body and network make of the game: the screen kept lit only while a run is in
progress, vibration that follows the game's impacts, and how long a phone network keeps the
player waiting on a first and on a repeat visit."""

from webcase import BOOT_TIMEOUT, FADE_IN_FRAMES, PHONE, START_SCREEN, WebTestCase, record_figure

# Every vibration the page asks for, kept where the test reads it; navigator.vibrate returns
# true as a phone's does. Installed before the page's own scripts run.
VIBRATION_RECORDER = """(() => {
  window.vibrations = [];
  navigator.vibrate = pattern => { window.vibrations.push(pattern); return true; };
})()"""

# A mid-range phone on a mobile network: 9 Mbit/s down, 150 ms round trip.
PHONE_NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 9_000_000 / 8,
                 "uploadThroughput": 2_000_000 / 8}

AWAKE = "Module.screenAwake()"


class WakeLockTest(WebTestCase):
    def test_the_screen_stays_lit_while_driving_and_dims_when_paused_or_hidden(self):
        browser = self.start_browser()
        page = self.open_game(browser)
        page.call("Browser.setPermission", {"permission": {"name": "screen-wake-lock"}, "setting": "granted"})
        self.boot(page)
        page.next_frames(FADE_IN_FRAMES)
        self.assertFalse(page.evaluate(AWAKE), "the start screen may let the screen dim")
        page.tap(*self.centre())
        page.wait_for_lines([r"OnPauseClick", r"RUNNING"], 30)
        page.wait_until(AWAKE, 10, "the wake lock held during the run")

        mark = page.mark()
        other_tab = page.send_to_background()
        page.wait_for_lines([r"OnApplicationPause True"], 30, mark)
        page.bring_to_front(other_tab)
        page.wait_until("document.visibilityState === 'visible'", 10)
        page.next_frames(10)
        self.assertFalse(page.evaluate(AWAKE), "the pause menu after the page came back must let the screen dim")

        mark = page.mark()
        page.tap(*self.centre())
        page.wait_for_lines([r"OnPauseClick", r"RUNNING"], 30, mark)
        page.wait_until(AWAKE, 10, "the wake lock taken again when the run resumes")


class VibrationTest(WebTestCase):
    def test_each_impact_vibrates_once_and_a_browser_without_vibration_plays_on_silently(self):
        for kind in ("with vibration", "without vibration"):
            with self.subTest(kind):
                browser = self.start_browser()
                page = browser.open_page()
                self.addCleanup(page.close)
                page.emulate_phone(*PHONE)
                recorder = VIBRATION_RECORDER if kind == "with vibration" else "delete Navigator.prototype.vibrate"
                page.call("Page.addScriptToEvaluateOnNewDocument", {"source": recorder})
                # The autopilot's first seconds of level 1 pass traffic closely.
                page.navigate(self.site.url + "?autopilot=1&seed=1&fixed-dt=0.0166667")
                page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT)
                page.wait_for_line(r"Haptics\.(Light|Heavy)Impact", 120)
                page.next_frames(5)
                impacts = [line for line in page.lines if line in ("Haptics.LightImpact", "Haptics.HeavyImpact")]
                errors = [line for line in page.lines if line.startswith(("Uncaught", "Error: "))]
                self.assertEqual(errors, [], page.failure("impacts failed in the page"))
                if kind == "with vibration":
                    vibrations = page.evaluate("window.vibrations")
                    self.assertEqual(len(vibrations), len(impacts), (vibrations, impacts))
                    self.assertTrue(all(isinstance(pattern, int) and pattern > 0 for pattern in vibrations), vibrations)
                else:
                    self.assertFalse(page.evaluate("'vibrate' in navigator"))


class PhoneNetworkTest(WebTestCase):
    """Measured, not judged: the figures go to out/web/figures.json."""

    def test_first_and_repeat_visit_over_a_phone_network(self):
        browser = self.start_browser()
        page = browser.open_page()
        self.addCleanup(page.close)
        page.emulate_phone(*PHONE)
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", {"cacheDisabled": False})
        page.call("Network.emulateNetworkConditions", PHONE_NETWORK)
        figures = {}
        for visit in ("first_visit", "repeat_visit"):
            mark = page.mark()
            page.navigate(self.site.url)
            drawn = page.wait_until("window.gameShownAt", BOOT_TIMEOUT, "the game's first frame") / 1000
            index = page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT, mark)
            figures[visit] = {"first_frame_s": round(drawn, 2),
                              "start_screen_s": round(page.stamps[index] - page.loading_since, 2)}
            if visit == "first_visit":
                page.wait_until("navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)", 60,
                                "the offline copy taking over")
        record_figure("phone_network", figures)
        self.assertTrue(all(figure["start_screen_s"] > 0 for figure in figures.values()), figures)


class FullScreenTest(WebTestCase):
    def test_a_phone_goes_full_screen_at_the_first_touch_and_a_desktop_stays_windowed(self):
        for device in ("phone", "desktop"):
            with self.subTest(device):
                browser = self.start_browser()
                page = browser.open_page()
                self.addCleanup(page.close)
                if device == "phone":
                    page.emulate_phone(*PHONE)
                else:
                    page.call("Emulation.setDeviceMetricsOverride", {"width": PHONE[0], "height": PHONE[1],
                                                                     "deviceScaleFactor": 1, "mobile": False})
                page.navigate(self.site.url)
                self.boot(page)
                page.next_frames(30)
                self.assertFalse(page.evaluate("!!document.fullscreenElement"), "full screen before any touch")
                if device == "phone":
                    page.tap(*self.centre())
                else:
                    page.click(*self.centre())
                page.next_frames(20)
                wanted = device == "phone"
                self.assertEqual(page.evaluate("!!document.fullscreenElement"), wanted,
                                 page.failure(f"a {device} should {'' if wanted else 'not '}go full screen"))
