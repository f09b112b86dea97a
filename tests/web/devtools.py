"""A headless Chromium driven over the DevTools protocol, and the page it shows.

`Browser` starts Debian's chromium with a private profile and a free debugging port; `Page` is
one tab's DevTools session: it keeps every console line the page writes (the game's log arrives
there), waits for lines with a deadline and, when a wait fails, says which line it waited for
and quotes the last lines it saw.
"""

import atexit
import base64
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")

# WebGL 2 through SwiftShader: the software renderer that ships with chromium, so the tests need
# no GPU and draw the same everywhere.
DEFAULT_FLAGS = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--mute-audio",
]


# Everything started and not yet closed, so that an interrupted run still ends it (atexit).
_LIVE = []


def track(process_owner):
    """Makes `close_all` close `process_owner` (anything with close()) unless it closed itself."""
    _LIVE.append(process_owner)


def untrack(process_owner):
    if process_owner in _LIVE:
        _LIVE.remove(process_owner)


@atexit.register
def close_all():
    """Closes every tracked browser and server; runs at exit however the run ends."""
    while _LIVE:
        _LIVE.pop().close()


class DevToolsError(AssertionError):
    """A DevTools call or a wait that failed; the message carries the page's last console lines."""


class Browser:
    """One chromium process with its own profile folder; `close` ends it and removes the folder.

    The profile outlives pages: a second `Page` of the same browser sees what the first stored
    (IndexedDB), which is what a reload test needs; a fresh `Browser` starts from nothing.
    """

    def __init__(self, extra_flags=(), window=(405, 720), start_timeout=30.0):
        self.profile = tempfile.mkdtemp(prefix="gapdrive-chromium-")
        self.process = None
        self.log_path = os.path.join(self.profile, "chromium.log")
        flags = DEFAULT_FLAGS + [f"--window-size={window[0]},{window[1]}", f"--user-data-dir={self.profile}",
                  "--remote-debugging-port=0"]
        if os.geteuid() == 0:
            # Chromium refuses to start its sandbox as root (containers, CI).
            flags.append("--no-sandbox")
        flags += list(extra_flags)
        self._log = open(self.log_path, "wb")
        track(self)
        try:
            # Its own process group, so that close() ends the renderer and GPU children too.
            self.process = subprocess.Popen([CHROMIUM, *flags, "about:blank"], stdout=self._log,
                                            stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                            start_new_session=True)
            self.port = self._wait_for_port(start_timeout)
        except BaseException:
            self.close()
            raise

    def _wait_for_port(self, timeout):
        path = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise DevToolsError(f"chromium exited with status {self.process.returncode} before it listened:\n"
                                    + self._log_tail())
            try:
                with open(path) as file:
                    lines = file.read().split()
                if lines:
                    return int(lines[0])
            except (OSError, ValueError):
                pass
            time.sleep(0.05)
        raise DevToolsError(f"chromium wrote no {path} within {timeout:.0f} s:\n" + self._log_tail())

    def _log_tail(self, lines=15):
        try:
            with open(self.log_path, "rb") as file:
                text = file.read().decode("utf-8", "replace")
        except OSError:
            return ""
        return "\n".join(text.splitlines()[-lines:])

    def targets(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10) as reply:
            return json.load(reply)

    def open_page(self, timeout=20.0):
        """The DevTools session of the browser's first tab, with console lines collected."""
        deadline = time.monotonic() + timeout
        while True:
            pages = [target for target in self.targets() if target.get("type") == "page"]
            if pages:
                return Page(pages[0]["webSocketDebuggerUrl"])
            if time.monotonic() > deadline:
                raise DevToolsError("chromium shows no tab")
            time.sleep(0.1)

    def close(self):
        """Ends chromium and every process it started, then removes the profile; safe to repeat."""
        untrack(self)
        if self.process and self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait(timeout=5)
            except ProcessLookupError:
                pass
        if self.process:
            # Children that outlived the browser process still sit in its group.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        if self._log and not self._log.closed:
            self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    """One tab's DevTools session. Console lines (console.log, console.error, uncaught
    exceptions) accumulate in `lines` in the order the page wrote them, the browser's messages
    about the page in `browser_log`."""

    def __init__(self, url, timeout=10.0):
        self.socket = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.next_id = 0
        self.lines = []
        self.stamps = []  # when each line was written, in seconds since the epoch
        # The browser's own messages about the page: failed downloads, rejected WebGL calls.
        self.browser_log = []
        self.answers = {}
        self.handlers = {}
        self.documents = 0  # documents loaded so far
        self.loading_since = None  # when the last navigation or reload began (epoch seconds)
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Log.enable")

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass

    # The protocol ------------------------------------------------------------------------

    def call(self, method, params=None, timeout=30.0):
        """Sends one command and returns its result; events that arrive meanwhile are kept.
        Event handlers may call commands themselves: answers are matched by id."""
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while wanted not in self.answers:
            if self._receive(deadline) is None:
                raise self.failure(f"{method} got no answer within {timeout:.0f} s")
        message = self.answers.pop(wanted)
        if "error" in message:
            raise self.failure(f"{method} failed: {message['error']}")
        return message.get("result", {})

    def on(self, method, handler):
        """Calls handler(params) for every later event `method`."""
        self.handlers[method] = handler

    def _receive(self, deadline):
        """Handles the next message before `deadline`; None once the deadline has passed."""
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return None
        self.socket.settimeout(min(remaining, 1.0))
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return {}
        except (websocket.WebSocketConnectionClosedException, ConnectionError) as error:
            raise self.failure(f"the DevTools connection closed: {error}")
        if "id" in message:
            self.answers[message["id"]] = message
        elif "method" in message:
            self._on_event(message["method"], message.get("params", {}))
        return message

    def _on_event(self, method, params):
        if method == "Runtime.consoleAPICalled":
            # The page writes the game's lines of one task as one message.
            stamp = params.get("timestamp", time.time() * 1000) / 1000
            for line in " ".join(_text(arg) for arg in params.get("args", [])).split("\n"):
                self.lines.append(line)
                self.stamps.append(stamp)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            exception = details.get("exception", {})
            self.lines.append("Uncaught " + (exception.get("description") or details.get("text", "")))
            self.stamps.append(params.get("timestamp", time.time() * 1000) / 1000)
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.browser_log.append(f"{entry.get('level')} {entry.get('source')}: {entry.get('text')} {entry.get('url', '')}".rstrip())
        elif method == "Page.domContentEventFired":
            self.documents += 1
        handler = self.handlers.get(method)
        if handler:
            handler(params)

    def pump(self, seconds):
        """Collects events for `seconds`."""
        deadline = time.monotonic() + seconds
        while self._receive(deadline) is not None:
            pass

    # Waiting for the page ----------------------------------------------------------------

    def mark(self):
        """A position in `lines`; waits that start from it ignore earlier lines."""
        return len(self.lines)

    def wait_for_line(self, pattern, timeout, start=0):
        """The index of the first console line from `start` on that matches the regular
        expression `pattern` in full; fails after `timeout` seconds."""
        expression = re.compile(pattern)
        deadline = time.monotonic() + timeout
        index = start
        while True:
            while index < len(self.lines):
                if expression.fullmatch(self.lines[index]):
                    return index
                index += 1
            if self._receive(deadline) is None:
                raise self.failure(f"no console line matching {pattern!r} within {timeout:.0f} s")

    def wait_for_lines(self, patterns, timeout, start=0):
        """Waits for each pattern in turn, each after the previous one's line; returns the index
        of the last."""
        deadline = time.monotonic() + timeout
        index = start
        for pattern in patterns:
            index = self.wait_for_line(pattern, max(0.1, deadline - time.monotonic()), index) + 1
        return index - 1

    def wait_until(self, expression, timeout, what=None):
        """Evaluates the JavaScript `expression` (a promise is awaited) until it is truthy;
        returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression, await_promise=True)
            if value:
                return value
            if time.monotonic() > deadline:
                raise self.failure(f"{what or expression} did not hold within {timeout:.0f} s (last value {value!r})")
            self.pump(0.2)

    def failure(self, text, lines=25):
        tail = self.lines[-lines:]
        quoted = "\n".join("    " + line for line in tail) if tail else "    (none)"
        return DevToolsError(f"{text}\n  last console lines ({len(self.lines)} in all):\n{quoted}")

    # What a test does with the page ------------------------------------------------------

    def navigate(self, url, timeout=30.0):
        """Opens `url` in the tab; returns once its document is parsed (DOMContentLoaded)."""
        return self._load("Page.navigate", {"url": url}, timeout)

    def reload(self, timeout=30.0):
        """Reloads the tab as the player's browser button does; returns once it is parsed."""
        return self._load("Page.reload", {}, timeout)

    def _load(self, method, params, timeout):
        self.loading_since = time.time()
        before = self.documents
        result = self.call(method, params, timeout)
        if result.get("errorText"):
            raise self.failure(f"{method} {params} failed: {result['errorText']}")
        deadline = time.monotonic() + timeout
        while self.documents == before:
            if self._receive(deadline) is None:
                raise self.failure(f"{method} {params}: the document did not load within {timeout:.0f} s")
        return result

    def evaluate(self, expression, timeout=30.0, await_promise=False):
        """The value of a JavaScript expression in the page (JSON-serialisable values only)."""
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise}, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            description = details.get("exception", {}).get("description") or details.get("text")
            raise self.failure(f"evaluating {expression!r} threw: {description}")
        return result.get("result", {}).get("value")

    def next_frames(self, count=3):
        """Returns once the page has drawn `count` more animation frames."""
        self.evaluate("new Promise(done => { let left = %d; const step = () => --left > 0 ? "
                      "requestAnimationFrame(step) : done(true); requestAnimationFrame(step); })" % count,
                      await_promise=True)

    def tap(self, x, y, finger=0, frames=4):
        """A finger press at CSS pixel (x, y), held for a few frames so the game sees it down.
        `finger` is the touch's identifier: Android's browsers number fingers from 0, iOS
        Safari gives each touch a large arbitrary number."""
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": finger}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.next_frames(frames)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x, y, frames=4):
        """A left mouse press and release at CSS pixel (x, y), as on a desktop browser."""
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "buttons": 1,
                                                   "clickCount": 1})
            if kind == "mousePressed":
                self.next_frames(frames)

    def screenshot(self, path=None):
        """The tab's pixels as PNG bytes; written to `path` too when given."""
        data = base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])
        if path:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(data)
        return data

    def emulate_phone(self, width, height, scale=1.0):
        """A portrait touch screen of width x height CSS pixels at device pixel ratio `scale`."""
        self.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                         "deviceScaleFactor": scale, "mobile": True})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def send_to_background(self):
        """Opens a new tab in front of this one, as a phone does when the player switches apps:
        the page really turns hidden (visibilitychange, no more animation frames). Returns the
        new tab's target id for `bring_to_front`."""
        return self.call("Target.createTarget", {"url": "about:blank", "background": False})["targetId"]

    def bring_to_front(self, other_tab):
        """Closes the tab `send_to_background` opened and shows this page again."""
        self.call("Target.closeTarget", {"targetId": other_tab})
        self.call("Page.bringToFront")


def _text(remote_object):
    if "value" in remote_object:
        value = remote_object["value"]
        return value if isinstance(value, str) else json.dumps(value)
    return remote_object.get("description", remote_object.get("type", ""))
