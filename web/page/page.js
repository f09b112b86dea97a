// Starts the game module on this page: checks that the browser can draw with WebGL 2, shows the
// download progress until the game draws its first frame, and replaces the page with a readable
// message when the game cannot run, so a player never looks at a blank screen.
(function () {
  "use strict";

  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var fill = loading.querySelector(".fill");
  var statusLine = loading.querySelector(".status");
  var message = document.getElementById("message");
  var started = false;
  var failed = false;
  var firstErrors = [];  // the first and the last lines the game wrote to its error output
  var lastErrors = [];

  function showMessage(title, text, canReload) {
    if (failed) return;
    failed = true;
    loading.hidden = true;
    canvas.style.visibility = "hidden";
    message.querySelector("h1").textContent = title;
    message.querySelector("p").textContent = text;
    var button = message.querySelector("button");
    button.hidden = !canReload;
    button.onclick = function () { location.reload(); };
    message.hidden = false;
  }

  // The bar only moves forward: the download sizes and the count of pending steps arrive in
  // pieces, and a bar that jumps back looks broken.
  var shownPercent = 0;
  function setProgress(fraction) {
    var percent = Math.max(shownPercent, 3, Math.min(100, Math.round(fraction * 100)));
    shownPercent = percent;
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  setProgress(0);

  // Asked on a throwaway canvas: a context taken from the game's canvas would be the one the
  // game gets later, with attributes it did not choose.
  function hasWebGL2() {
    try {
      var probe = document.createElement("canvas");
      var gl = probe.getContext("webgl2");
      if (!gl) return false;
      var lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return true;
    } catch (error) {
      return false;
    }
  }

  // The smallest module with a tail call (return_call): the game's coroutines hand over control
  // that way, and a browser without it would fail to compile the game with a cryptic error.
  var TAIL_CALL_MODULE = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0, 11];

  function hasWasmTailCalls() {
    try {
      return typeof WebAssembly === "object" && WebAssembly.validate(new Uint8Array(TAIL_CALL_MODULE));
    } catch (error) {
      return false;
    }
  }

  function describe(what) {
    var text = what && what.message ? what.message : String(what);
    return text.length > 300 ? text.slice(0, 300) + "…" : text;
  }

  // A phone may drop the GL context of a page in the background; the game cannot rebuild its
  // textures and meshes, so say so instead of showing a frozen or black canvas.
  canvas.addEventListener("webglcontextlost", function (event) {
    event.preventDefault();
    showMessage("Gapdrive lost its display", "The browser took the game's drawing surface away. Reload the page to play on; the levels you finished are saved.", true);
  });

  // The browser's back gesture closes the game's top dialog, as Escape does: a history entry of
  // our own stands in front of the page, and going back from it reaches the game as an Escape
  // press. The entry is put back only on the player's next touch, click or key, since browsers
  // skip entries a page adds without one, and a second back in a row then leaves the page.
  var BACK_ENTRY = "gapdrive-back";
  function armBack(event) {
    if (event.isTrusted && history.state !== BACK_ENTRY) history.pushState(BACK_ENTRY, "");
  }
  ["pointerdown", "touchstart", "keydown"].forEach(function (type) {
    window.addEventListener(type, armBack, true);
  });
  window.addEventListener("popstate", function () {
    if (history.state === BACK_ENTRY) return;
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", code: "Escape" }));
  });

  var noSelect = function (event) { event.preventDefault(); };
  canvas.addEventListener("contextmenu", noSelect);
  document.addEventListener("gesturestart", noSelect);
  document.addEventListener("dblclick", noSelect);

  // Installed only once the game draws: the worker fetches the build again to keep it, and on a
  // first visit that must not slow down the download the player is waiting for. Browsers
  // without service workers, or pages not served from a secure origin, play online only.
  function registerOfflineCopy() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").then(function () {
      if (navigator.serviceWorker.controller) navigator.serviceWorker.controller.postMessage("tidy");
    }, function (error) {
      console.warn("Warning: the game cannot be kept for offline play: " + describe(error));
    });
  }

  // The screen stays lit while the game asks for it (a run in progress). The browser drops the
  // lock whenever the page is hidden; it is asked for again when the page shows while the game
  // still wants it. A browser without the API, or one that refuses, just lets the screen dim.
  var screenAwake = { wanted: false, lock: null };
  function requestWakeLock() {
    if (!screenAwake.wanted || screenAwake.lock || document.visibilityState !== "visible") return;
    if (!navigator.wakeLock || typeof navigator.wakeLock.request !== "function") return;
    screenAwake.lock = "pending";
    navigator.wakeLock.request("screen").then(function (lock) {
      screenAwake.lock = lock;
      lock.addEventListener("release", function () {
        if (screenAwake.lock === lock) screenAwake.lock = null;
      });
      if (!screenAwake.wanted) releaseWakeLock();
    }, function () {
      screenAwake.lock = null;
    });
  }
  function releaseWakeLock() {
    var lock = screenAwake.lock;
    if (!lock || lock === "pending") return;
    screenAwake.lock = null;
    lock.release().catch(function () {});
  }
  document.addEventListener("visibilitychange", requestWakeLock);

  // Full screen is asked for at the first touch after the game wants it (the player's setting;
  // on by default on phones): browsers grant it only to a gesture. Once granted the game is
  // kept upright where the browser can lock the orientation. A player who leaves full screen
  // is not asked again until the setting is switched on anew.
  var fullScreen = { wanted: false, asked: false };
  function enterFullScreen() {
    if (!fullScreen.wanted || fullScreen.asked || document.fullscreenElement) return;
    var root = document.documentElement;
    if (!document.fullscreenEnabled || typeof root.requestFullscreen !== "function") return;
    fullScreen.asked = true;
    root.requestFullscreen({ navigationUI: "hide" }).then(function () {
      if (screen.orientation && typeof screen.orientation.lock === "function") {
        screen.orientation.lock("portrait").catch(function () {});
      }
    }, function () {});
  }
  document.addEventListener("pointerup", enterFullScreen, true);
  document.addEventListener("touchend", enterFullScreen, true);

  // The browser's offer to install the game as an app, kept for the settings' Install button
  // instead of the browser's own banner over the game.
  var installOffer = null;
  window.addEventListener("beforeinstallprompt", function (event) {
    event.preventDefault();
    installOffer = event;
  });
  window.addEventListener("appinstalled", function () { installOffer = null; });

  // With developer tools attached each console call is sent to them with its stack, which for
  // the hundred lines of the start-up is a good part of its frames: the plain lines the game
  // writes in one task go out together, as one message, when the task is done.
  var pendingLines = [];
  function writePendingLines() {
    if (!pendingLines.length) return;
    console.log(pendingLines.join("\n"));
    pendingLines = [];
  }
  function logLine(text) {
    if (!pendingLines.length) queueMicrotask(writePendingLines);
    pendingLines.push(text);
  }

  var Module = {
    canvas: canvas,
    print: logLine,
    // The game writes its whole log to its error output; the browser's console gets each line
    // at the level the game logged it, so only real errors show as errors.
    printErr: function (text) {
      var error = /^(Error|Exception): /.test(text || ""), warning = /^Warning: /.test(text || "");
      // The lines before a warning or an error stay before it.
      if (error || warning) writePendingLines();
      if (error) console.error(text);
      else if (warning) console.warn(text);
      else logLine(text);
      if (!text) return;
      if (firstErrors.length < 2) firstErrors.push(text);
      lastErrors.push(text);
      if (lastErrors.length > 2) lastErrors.shift();
    },
    // The packed data file is the one download that reports its bytes; it fills the bar up to
    // 90 %, and the rest waits for the module to run. The count of pending start-up steps goes
    // up and down as steps are discovered, so it says nothing about how far along loading is.
    setStatus: function (text) {
      if (started || failed) return;
      var bytes = /^Downloading.*\((\d+)\/(\d+)\)/.exec(text || "");
      if (bytes && Number(bytes[2]) > 0) setProgress(0.9 * Number(bytes[1]) / Number(bytes[2]));
      if (/^Running/.test(text || "")) {
        setProgress(1);
        statusLine.textContent = "STARTING";
      }
    },
    monitorRunDependencies: function (left) {},
    keepScreenAwake: function (awake) {
      screenAwake.wanted = awake;
      if (awake) requestWakeLock();
      else releaseWakeLock();
    },
    wantFullScreen: function (on) {
      fullScreen.wanted = on;
      fullScreen.asked = false;
      if (!on && document.fullscreenElement && typeof document.exitFullscreen === "function") {
        document.exitFullscreen().catch(function () {});
      }
    },
    installOffered: function () { return !!installOffer; },
    promptInstall: function () {
      var offer = installOffer;
      installOffer = null;
      if (!offer) return false;
      try {
        Promise.resolve(offer.prompt()).catch(function () {});
      } catch (error) {
        return false;
      }
      return true;
    },
    screenAwake: function () { return screenAwake.wanted && !!screenAwake.lock && screenAwake.lock !== "pending"; },
    onGameFrame: function () {
      if (started || failed) return;
      started = true;
      loading.hidden = true;
      window.gameShownAt = performance.now();  // milliseconds since the navigation began
      registerOfflineCopy();
    },
    // The game ends its run itself only when told to (frames=N in the address) or when it
    // cannot go on, such as for an option it does not know; its own words say why: the first
    // it wrote when it never started (the cause comes before the help), the last otherwise.
    onExit: function (status) {
      if (status === 0) return;
      var words = started ? lastErrors : firstErrors;
      showMessage("Gapdrive stopped",
                  "The game ended with status " + status + (words.length ? ": " + words.join(" ") : "."),
                  true);
    },
    onAbort: function (what) {
      showMessage("Gapdrive stopped",
                  "The game hit an error it cannot recover from (" + describe(what) + "). Reload the page to start it again.",
                  true);
    }
  };
  window.Module = Module;

  // Errors before the first frame leave nothing on screen but the loading bar; later ones are
  // the game's to report, and it keeps running.
  window.addEventListener("error", function (event) {
    if (!started) showMessage("Gapdrive could not start", "Starting the game failed (" + describe(event.error || event.message) + "). Reload the page to try again.", true);
  });
  window.addEventListener("unhandledrejection", function (event) {
    if (!started) showMessage("Gapdrive could not start", "Starting the game failed (" + describe(event.reason) + "). Reload the page to try again.", true);
  });

  if (!hasWebGL2()) {
    showMessage("This browser cannot show Gapdrive",
                "Gapdrive draws with WebGL 2, which this browser does not offer or has turned off. " +
                "Open the page in a current Chrome, Firefox, Safari or Edge, or turn on hardware acceleration in the browser's settings.",
                false);
    return;
  }

  if (!hasWasmTailCalls()) {
    showMessage("This browser is too old for Gapdrive",
                "Gapdrive needs a recent browser: Safari 18.2, Chrome 112, Firefox 121 or newer. " +
                "Update the browser, on an iPhone or iPad by updating iOS, and open the page again.",
                false);
    return;
  }

  // The loading screen paints before the game's download begins: on a slow phone network the
  // player sees the title and the bar at once instead of a blank page while 600 KB arrive.
  function loadGame() {
    var script = document.createElement("script");
    script.src = "gapdrive.js";
    script.async = true;
    script.onerror = function () {
      showMessage("Gapdrive could not load",
                  "The game's files did not arrive. Check the connection and reload the page.",
                  true);
    };
    GapdriveSingleTab.whenFirst(function () {
      document.body.appendChild(script);
    }, function () {
      showMessage("Gapdrive is already open",
                  "The game is playing in another tab or window of this browser. Play on there, or close it and reload this page.",
                  true);
    });
  }
  // The first paint is reported by paint timing; a page that never paints (opened behind
  // another tab) or a browser without it loads after a moment anyway.
  var gameRequested = false;
  function requestGame() {
    if (gameRequested) return;
    gameRequested = true;
    loadGame();
  }
  try {
    new PerformanceObserver(function (list) {
      if (list.getEntriesByName("first-contentful-paint").length) setTimeout(requestGame, 0);
    }).observe({ type: "paint", buffered: true });
  } catch (error) {
  }
  setTimeout(requestGame, 250);
})();
