"""The game on a phone-class core: Chromium's CPU throttled four times while the autopilot
drives level 3, and the game's own main-thread time per driving frame (update plus building and
submitting the draw calls) recorded in out/web/figures.json. Measured, not judged: the figure
depends on the machine the tests run on."""

import json
import time

from webcase import LEVEL_TIMEOUT, PHONE, WebTestCase, record_figure

# A save that has finished levels 1 and 2, as the game writes it.
LEVEL_3_SAVE = {"level": 3, "coins": 120, "adsWatched": 0, "removedAds": False, "highScore": 0, "carCurrent": 3,
                "carsOwned": [3], "muted": True, "haptics": True, "steeringPercent": 100, "leftHanded": False,
                "frameRateCap": 60}

# The save folder as the game's file system keeps it in IndexedDB: a database named after the
# mount point, one record per folder and file under it.
SEED_SAVE = """(text => new Promise((resolve, reject) => {
  const open = indexedDB.open('/save', 21);
  open.onupgradeneeded = () => {
    const store = open.result.createObjectStore('FILE_DATA');
    store.createIndex('timestamp', 'timestamp', {unique: false});
  };
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const now = new Date();
    const write = db.transaction(['FILE_DATA'], 'readwrite');
    const store = write.objectStore('FILE_DATA');
    store.put({timestamp: now, mode: 0o40777}, '/save/gapdrive');
    store.put({timestamp: now, mode: 0o100600, contents: new TextEncoder().encode(text)}, '/save/gapdrive/prefs.json');
    write.oncomplete = () => { db.close(); resolve(true); };
    write.onerror = () => reject(write.error);
  };
}))(%s)"""

# Level 3 driven to its end (or for well over a thousand frames, whichever comes first).
DRIVE = "autopilot=1&seed=1&fixed-dt=0.0166667&stop-after-levels=1&frames=1800"
CPU_SLOWDOWN = 4


class SlowPhoneTest(WebTestCase):
    def test_main_thread_time_per_frame_while_driving_level_3_on_a_core_four_times_slower(self):
        browser = self.start_browser()
        page = browser.open_page()
        self.addCleanup(page.close)
        page.emulate_phone(*PHONE)
        # Any page of the game's origin opens its storage; the game itself must not run yet, or
        # it would write its own first save over the seeded one.
        page.navigate(self.site.url + "manifest.webmanifest")
        prefs = json.dumps({"save": json.dumps(LEVEL_3_SAVE, separators=(",", ":"))})
        self.assertTrue(page.evaluate(SEED_SAVE % json.dumps(prefs), await_promise=True))

        page.call("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})
        started = time.monotonic()
        page.navigate(self.site.url + "?" + DRIVE)
        page.wait_for_lines([r"#ControllerModel# Loaded SaveGame", r"Load Level 3 id=3", r"Player\.Init"], LEVEL_TIMEOUT)
        end = page.wait_for_line(r"Run ended with status 0", LEVEL_TIMEOUT)
        stats = self.stats(page, 0, timeout=30.0)
        record_figure("main_thread_ms_cpu_4x_level_3", {
            "p50": stats.get("main_thread_ms_p50"), "p99": stats.get("main_thread_ms_p99"),
            "max": stats.get("main_thread_ms_max"), "frames": stats.get("frames"),
            "wall_seconds": round(time.monotonic() - started, 1)})
        self.assertLess(0, end)
        # One level: each start after the first is the restart after a crash or the next level.
        self.assertEqual(stats.get("levels_started"), 1 + stats.get("levels_finished", 0) + stats.get("deaths", 0), stats)
        self.assertGreater(stats.get("update_frames", 0), 1000, stats)
        for key in ("main_thread_ms_p50", "main_thread_ms_p99", "main_thread_ms_max"):
            with self.subTest(key):
                self.assertIsInstance(stats.get(key), (int, float), stats)
