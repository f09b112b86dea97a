"""A display that delivers 120 or 144 frames a second plays the game as one at 60 does: the same
level, started the same way, finishes after the same time in seconds. The page's clock and
animation frames are faked so that each frame is exactly one period of the faked display long,
whatever the machine. Under the 60 fps cap a 120 Hz display steps every second frame; a 144 Hz
one steps every second frame too, each step 1/72 s long, so the game's own steps differ from
60 Hz there."""

from webcase import BOOT_TIMEOUT, LEVEL_TIMEOUT, PHONE, START_SCREEN, WebTestCase, record_figure

# Replaces the page's clock and animation frames before its scripts run: every frame advances
# the clock by one period of the faked display, and the moments the run starts and the level is
# finished are kept in that clock.
FAKE_DISPLAY = """(() => {
  const period = 1000 / %d;
  let now = 0;
  let waiting = [];
  performance.now = () => now;
  window.requestAnimationFrame = callback => {
    waiting.push(callback);
    if (waiting.length === 1) setTimeout(() => {
      now += period;
      const due = waiting;
      waiting = [];
      for (const call of due) call(now);
    }, 0);
    return waiting.length;
  };
  window.cancelAnimationFrame = () => {};
  const log = console.log.bind(console);
  console.log = (...args) => {
    const lines = String(args[0]).split('\\n');
    if (lines.includes('RUNNING') && window.runStartedAt === undefined) window.runStartedAt = now;
    if (lines.includes('FinishLevel()') && window.levelFinishedAt === undefined) window.levelFinishedAt = now;
    log(...args);
  };
})()"""


class RefreshRateTest(WebTestCase):
    def drive_level_one(self, hertz):
        """Seconds (in the faked clock) from the press that starts the run to the finish of
        level 1, driven without steering."""
        browser = self.start_browser()
        page = browser.open_page()
        self.addCleanup(page.close)
        page.emulate_phone(*PHONE)
        page.call("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_DISPLAY % hertz})
        page.navigate(self.site.url + "?seed=1")
        page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT)
        page.next_frames(hertz)  # the start screen has faded in
        page.tap(*self.centre(), frames=2)
        page.wait_until("window.levelFinishedAt !== undefined", LEVEL_TIMEOUT, f"level 1 finished at {hertz} Hz")
        return page.evaluate("(window.levelFinishedAt - window.runStartedAt) / 1000")

    def test_a_level_takes_as_long_on_120_and_144_hz_displays_as_on_60(self):
        seconds = {hertz: self.drive_level_one(hertz) for hertz in (60, 120, 144)}
        record_figure("level_1_seconds_by_refresh_rate", {str(hertz): round(value, 3) for hertz, value in seconds.items()})
        self.assertGreater(seconds[60], 5.0, seconds)
        for hertz in (120, 144):
            with self.subTest(hertz=hertz):
                self.assertAlmostEqual(seconds[hertz] / seconds[60], 1.0, delta=0.02, msg=seconds)
