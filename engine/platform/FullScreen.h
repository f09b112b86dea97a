#pragma once
// The player's full-screen choice. On a phone's browser the page asks for full screen at the
// next touch (browsers grant it only to a player's gesture) and keeps the game upright; the
// desktop window turns borderless full screen. The choice is the player's setting; without one
// the platform's default holds: on for phones and tablets, off for desktops.

namespace engine {

class FullScreen {
 public:
  /// True on a device whose main pointer is a finger (phones, tablets), false elsewhere.
  static bool DefaultOn();
  /// Asks for full screen (true) or a window again (false). Repeating a request changes
  /// nothing; where it cannot be had (headless, a browser without the API) it is ignored.
  static void Want(bool on);
  /// The last request.
  static bool Wanted();
};

}  // namespace engine
