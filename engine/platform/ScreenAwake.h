#pragma once
// Keeps the screen lit while the player drives: a phone dims and locks after a while without a
// touch, and a run steered with small drags can go a long time without one. The back end holds
// the platform's own lock (the desktop's screen saver, the browser's Screen Wake Lock) and
// gives it back when the run pauses or ends.

namespace engine {

class ScreenAwake {
 public:
  /// Asks to keep the screen on (true) or lets it dim again (false). Repeating a request
  /// changes nothing; a platform without such a lock ignores it.
  static void Keep(bool awake);
  /// The last request: true between Keep(true) and Keep(false).
  static bool Kept();
};

}  // namespace engine
