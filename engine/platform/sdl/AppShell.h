#pragma once
// The main loop around the engine: opens the window (or the headless surface), turns SDL events
// and scripted touches into engine input, steps the engine, captures screenshots and paces
// frames. The game configures it from its command line.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/sdl/ScriptedInput.h"
#include "engine/platform/sdl/Window.h"

namespace engine {

class Engine;

struct ShellOptions {
  WindowConfig window;
  long long frames = -1;            // stop after this many frames; -1: until the window closes
  double fixedDeltaTime = 0.0;      // seconds per frame; 0: measured real time
  std::vector<std::pair<long long, std::string>> screenshots;  // (frame, PNG path)
  ScriptedInput input;
};

class AppShell {
 public:
  /// Runs until quit or the frame limit. `onWindowOpen` runs once the GL context exists and
  /// before the first frame (the game loads its first scene there). Returns the process
  /// status: 0 on success, 1 when the window could not be opened or a screenshot failed.
  int Run(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen);
  Window& GetWindow() { return window_; }

 private:
  void HandleEvent(Engine& engine, const SDL_Event& event);
  bool Capture(const std::string& path);
  Window window_;
  bool quit_ = false;
  bool mouseDown_ = false;
};

}  // namespace engine
