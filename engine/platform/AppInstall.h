#pragma once
// Installing the game on the home screen from inside it. A browser that can install the page
// as an app offers it once (Chromium's install prompt); the game shows its own Install button
// while the offer stands and hands the press to the browser, which asks the player. Elsewhere
// (the desktop, browsers that install through their own menus, an installed game) nothing is
// offered.

namespace engine {

class AppInstall {
 public:
  /// True while the platform offers to install the game.
  static bool Offered();
  /// Shows the platform's install prompt, from a player's press. The offer is used up either
  /// way: false when there was none.
  static bool Prompt();
};

}  // namespace engine
