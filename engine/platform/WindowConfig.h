#pragma once
// How the platform back end opens the game's surface: a window on the desktop, the page's
// canvas in a browser (which takes its size from the page and ignores the size here).

#include <string>

namespace engine {

struct WindowConfig {
  std::string title = "Gapdrive";
  int width = 540;
  int height = 960;
  bool headless = false;
  bool hidden = false;  // a real but invisible window (tests with a display)
  int vSyncCount = 1;
};

}  // namespace engine
