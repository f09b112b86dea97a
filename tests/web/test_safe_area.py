"""A phone with a notch and a home indicator: a 390 x 844 screen at device pixel ratio 3 with
the browser's safe-area insets set, as an iPhone reports them to a page with
viewport-fit=cover. The game must read the insets and keep the start screen, a dialog and the
HUD clear of them; the pictures stay in out/web/ to be looked at."""

import json
import os
import time

from webcase import BOOT_TIMEOUT, OUT_DIR, START_SCREEN, WebTestCase, record_figure

SCREEN = (390, 844)
RATIO = 3
# CSS pixels: the status bar around the notch, the home indicator.
INSETS = {"top": 47, "right": 0, "bottom": 34, "left": 0}


def box(rect):
    x, y, w, h = rect
    return x, y, x + w, y + h


def inside(rect, frame, slack=1.0):
    x0, y0, x1, y1 = box(rect)
    return x0 >= frame[0] - slack and y0 >= frame[1] - slack and x1 <= frame[2] + slack and y1 <= frame[3] + slack


class SafeAreaTest(WebTestCase):
    def interface(self, page):
        mark = page.mark()
        page.evaluate("Module.printInterface()")
        index = page.wait_for_line(r"Interface \{.*\}", 30, mark)
        return json.loads(page.lines[index][len("Interface "):])

    def assert_clear_of_insets(self, page, screen, picture):
        """Every button a player can press and every label keeps inside the safe frame."""
        page.next_frames(3)
        page.screenshot(os.path.join(OUT_DIR, picture))
        dump = self.interface(page)
        width, height = dump["screen"]
        top, right, bottom, left = (INSETS[side] * RATIO for side in ("top", "right", "bottom", "left"))
        self.assertEqual([width, height], [SCREEN[0] * RATIO, SCREEN[1] * RATIO], screen)
        self.assertEqual(dump["safe_area"], [top, right, bottom, left], f"{screen}: the game did not read the insets")
        # Screen pixels from the bottom left, as the dump gives them.
        frame = (left, bottom, width - right, height - top)
        pressable = [button for button in dump["buttons"] if button["pressable"]]
        self.assertTrue(pressable, f"{screen}: nothing to press")
        for item in pressable + dump["texts"]:
            with self.subTest(screen=screen, item=item["name"]):
                self.assertTrue(inside(item["rect"], frame), f"{item['name']} at {item['rect']} reaches into the insets {frame}")
        return dump

    def wait_for_button(self, page, last_part, timeout=30.0):
        """The interface once a button of that name can be pressed."""
        deadline = time.monotonic() + timeout
        while True:
            dump = self.interface(page)
            if any(b["pressable"] and b["name"].split("/")[-1] == last_part for b in dump["buttons"]):
                return dump
            if time.monotonic() > deadline:
                self.fail(f"no {last_part} to press within {timeout:.0f} s: {[b['name'] for b in dump['buttons']]}")
            page.pump(0.3)

    def tap_button(self, page, dump, last_part):
        matches = [b for b in dump["buttons"] if b["pressable"] and b["name"].split("/")[-1] == last_part]
        self.assertTrue(matches, f"no {last_part} to press among {[b['name'] for b in dump['buttons']]}")
        x, y, w, h = matches[0]["rect"]
        height = dump["screen"][1]
        page.tap((x + w / 2) / RATIO, (height - (y + h / 2)) / RATIO)

    def test_start_screen_dialog_and_hud_keep_clear_of_the_notch_and_the_home_indicator(self):
        browser = self.start_browser()
        page = browser.open_page()
        self.addCleanup(page.close)
        page.emulate_phone(*SCREEN, scale=RATIO)
        page.call("Emulation.setSafeAreaInsetsOverride", {"insets": INSETS})
        page.navigate(self.site.url)
        page.wait_for_lines(START_SCREEN, BOOT_TIMEOUT)
        css = page.evaluate("(() => { const probe = document.createElement('div');"
                            " probe.style.paddingTop = 'env(safe-area-inset-top)'; document.body.appendChild(probe);"
                            " const value = getComputedStyle(probe).paddingTop; probe.remove(); return value; })()")
        self.assertEqual(css, f"{INSETS['top']}px", "the browser did not take the insets")

        start = self.assert_clear_of_insets(page, "start screen", "safe_area_start.png")

        self.tap_button(page, start, "Settings")
        self.wait_for_button(page, "Close")
        page.pump(1.0)  # the dialog's entrance
        dialog = self.assert_clear_of_insets(page, "settings dialog", "safe_area_dialog.png")
        self.tap_button(page, dialog, "Close")
        page.pump(1.0)

        mark = page.mark()
        page.tap(SCREEN[0] / 2, SCREEN[1] / 2)
        page.wait_for_line(r"RUNNING", 30, mark)
        page.pump(2.0)
        hud = self.assert_clear_of_insets(page, "driving", "safe_area_driving.png")
        record_figure("safe_area", {"insets_css_px": INSETS, "device_pixel_ratio": RATIO,
                                    "pressable": {name: len([b for b in dump["buttons"] if b["pressable"]])
                                                  for name, dump in (("start", start), ("dialog", dialog), ("driving", hud))}})
