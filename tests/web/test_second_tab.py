"""Two tabs of the game in one browser share its save folder: the second one says that the game
is open elsewhere instead of starting, and starts once the first one is gone."""

import time

from devtools import Page
from webcase import PHONE, START_SCREEN, WebTestCase

MESSAGE = """(() => {
  const message = document.getElementById('message');
  return message.hidden ? null : {title: message.querySelector('h1').textContent,
                                  scriptLoaded: !!document.querySelector('script[src="gapdrive.js"]')};
})()"""


class SecondTabTest(WebTestCase):
    def open_tab(self, browser):
        """A further tab of `browser`, as a phone, on a blank page."""
        target = browser.open_page().call("Target.createTarget", {"url": "about:blank"})["targetId"]
        deadline = time.monotonic() + 20
        while True:
            found = [t for t in browser.targets() if t.get("id") == target and t.get("webSocketDebuggerUrl")]
            if found:
                break
            if time.monotonic() > deadline:
                self.fail("chromium did not open a second tab")
            time.sleep(0.1)
        page = Page(found[0]["webSocketDebuggerUrl"])
        self.addCleanup(page.close)
        page.emulate_phone(*PHONE)
        return page, target

    def test_a_second_tab_says_the_game_is_open_and_starts_after_the_first_closes(self):
        browser = self.start_browser()
        first = self.open_game(browser)
        self.boot(first)
        first_id = [t["id"] for t in browser.targets() if t.get("type") == "page" and t.get("url", "").startswith(self.site.url)]

        second, _ = self.open_tab(browser)
        second.navigate(self.site.url)
        shown = second.wait_until(MESSAGE, 30, "the second tab's message")
        self.assertEqual(shown, {"title": "Gapdrive is already open", "scriptLoaded": False})
        second.pump(2.0)
        self.assertFalse(any(line.startswith("Game Init()") for line in second.lines), second.lines[-10:])
        self.assertIsNone(first.evaluate(MESSAGE), "the first tab plays on")

        # The lock goes with the first tab: a reload of the second one plays.
        for target in first_id:
            second.call("Target.closeTarget", {"targetId": target})
        second.reload()
        second.wait_for_lines(START_SCREEN, 120)
        self.assertIsNone(second.evaluate(MESSAGE))
