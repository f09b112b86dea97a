// One tab plays at a time: every tab of the game shares the browser's save folder, and two
// tabs writing it would each overwrite the other's progress with their own. The first tab
// holds a Web Lock for as long as it is open; a later tab that cannot take the lock says so
// instead of starting. Browsers without Web Locks (pages served over plain http to another
// machine) ask the other tabs over a BroadcastChannel instead.
var GapdriveSingleTab = (function () {
  "use strict";

  var LOCK_NAME = "gapdrive-save-folder";
  var CHANNEL_NAME = "gapdrive-tabs";
  // How long a tab waits for an answer from a tab that already plays.
  var ANSWER_WAIT_MS = 400;

  // Answers later tabs that this one plays; kept open for the life of the page.
  function answerOthers() {
    if (typeof BroadcastChannel !== "function") return;
    var channel = new BroadcastChannel(CHANNEL_NAME);
    channel.onmessage = function (event) {
      if (event.data === "who-plays") channel.postMessage("this-tab-plays");
    };
  }

  function askOthers(onFirst, onTaken) {
    if (typeof BroadcastChannel !== "function") {
      onFirst();
      return;
    }
    var channel = new BroadcastChannel(CHANNEL_NAME);
    var answered = false;
    channel.onmessage = function (event) {
      if (event.data !== "this-tab-plays" || answered) return;
      answered = true;
      channel.close();
      onTaken();
    };
    channel.postMessage("who-plays");
    setTimeout(function () {
      if (answered) return;
      channel.close();
      answerOthers();
      onFirst();
    }, ANSWER_WAIT_MS);
  }

  // Calls onFirst when no other tab of the game is open (this one then plays and keeps the
  // others out until it closes), onTaken otherwise.
  function whenFirst(onFirst, onTaken) {
    var locks = navigator.locks;
    if (!locks || typeof locks.request !== "function") {
      askOthers(onFirst, onTaken);
      return;
    }
    locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
      if (!lock) {
        onTaken();
        return undefined;
      }
      answerOthers();
      onFirst();
      // Never settles: the lock goes when the page does.
      return new Promise(function () {});
    }).catch(function () {
      askOthers(onFirst, onTaken);
    });
  }

  return { whenFirst: whenFirst };
})();
