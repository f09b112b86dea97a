"""Progress in the browser: the autopilot plays level 1 in the page, and what it won stays in
the browser's storage for the next visit."""

import time

from devtools import Browser
from webcase import LEVEL_TIMEOUT, PHONE, WebTestCase, record_figure, stored_save

AUTOPILOT = "autopilot=1&seed=1&fixed-dt=0.0166667&stop-after-levels=1&frames=20000"


class LevelOneTest(WebTestCase):
    """One autopilot visit from a fresh profile, shared by the tests of the class."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser = Browser(window=PHONE)
        cls.addClassCleanup(cls.browser.close)
        cls.page = cls.browser.open_page()
        cls.addClassCleanup(cls.page.close)
        cls.page.emulate_phone(*PHONE)
        cls.page.navigate(cls.site.url + "?" + AUTOPILOT)
        ended = cls.page.wait_for_lines([r"Load Level 1 id=1", r"FinishLevel\(\)", r"Load Level 2 id=2",
                                         r"Game Init\(\)", r"Run ended with status 0"], LEVEL_TIMEOUT)
        cls.seconds = cls.page.stamps[ended] - cls.page.loading_since
        # The write to IndexedDB is asynchronous: leaving before it lands would test the
        # browser's luck, not the game. A save that never lands fails the reload test.
        deadline = time.monotonic() + 15
        cls.stored = None
        while time.monotonic() < deadline and not (cls.stored and cls.stored.get("level") == 2):
            cls.page.pump(0.1)
            cls.stored = stored_save(cls.page)
        saved_at = max(i for i, line in enumerate(cls.page.lines) if line == "#ControllerModel# Save Game")
        record_figure("last_save_to_indexeddb_s", round(time.time() - cls.page.stamps[saved_at], 2))

    def test_the_autopilot_finishes_level_one_and_starts_level_two(self):
        stats = self.stats(self.page)
        record_figure("autopilot_level_1", {key: stats.get(key) for key in
                                            ("frames", "update_frames", "update_ms_p50", "update_ms_p99", "update_ms_max",
                                             "levels_finished", "deaths", "coins")})
        record_figure("autopilot_level_1_seconds", round(self.seconds, 1))
        record_figure("autopilot_level_1_frames_per_second", round(stats["frames"] / self.seconds, 1))
        wanted = {"levels_finished": 1, "levels_started": 2, "level": 2}
        self.assertEqual({key: stats.get(key) for key in wanted}, wanted, stats)
        self.assertGreater(stats["coins"], 0, "finishing a level pays its reward")
        for key in ("update_ms_p50", "update_ms_p99", "update_ms_max"):
            with self.subTest(key):
                self.assertIsInstance(stats.get(key), (int, float), stats)

    def test_a_reload_keeps_the_save(self):
        won = self.stats(self.page)
        self.assertEqual((self.stored or {}).get("level"), won["level"],
                         f"the save of the level reached never reached IndexedDB; it holds {self.stored}")
        self.assertEqual(self.stored.get("coins"), won["coins"], self.stored)
        page = self.page
        for visit in ("a later visit", "a reload"):
            with self.subTest(visit):
                mark = page.mark()
                if visit == "a reload":
                    page.reload()
                else:
                    page.navigate(self.site.url)
                page.wait_for_lines([r"#ControllerModel# Loaded SaveGame", r"Load Level 2 id=2", r"Player\.Init"],
                                    120, mark)
                self.assertNotIn("#ControllerModel# First time run", page.lines[mark:])
                now = self.current_stats(page)
                self.assertEqual((now["level"], now["coins"]), (won["level"], won["coins"]),
                                 f"the save after level 1 was {won}, the next visit reads {now}")
