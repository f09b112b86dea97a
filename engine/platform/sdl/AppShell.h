#pragma once
// The desktop main loop around the engine: opens the window (or the headless surface), turns SDL
// events into engine input, runs the shared frame and paces frames. The game configures it from
// its command line.

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/FingerSlots.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/ShellOptions.h"
#include "engine/platform/sdl/Window.h"

namespace engine {

class Engine;

class AppShell {
 public:
  /// Runs until quit or the frame limit. `onWindowOpen` runs once the GL context exists and
  /// before the first frame (the game loads its first scene there). Returns the process
  /// status (also handed to `options.finished`): 0 on success, 1 when the window could not be
  /// opened, a screenshot failed or the recording could not be written.
  int Run(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen);
  Window& GetWindow() { return window_; }
  /// Frames stepped by the last Run.
  long long FramesRun() const { return loop_.FramesRun(); }
  /// With `timeUpdates`: per stepped frame, the milliseconds from the end of the physics phase
  /// to the start of the tween phase (pointer dispatch, OnStart, OnUpdate, routines and tasks),
  /// so rendering and scene loads are left out.
  const TimingHistogram& UpdateTimings() const { return loop_.UpdateTimings(); }
  /// With `timeUpdates`: per stepped frame, the main thread's work (FrameLoop::MainThreadTimings).
  const TimingHistogram& MainThreadTimings() const { return loop_.MainThreadTimings(); }

 private:
  int RunLoop(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen);
  void HandleEvent(Engine& engine, const SDL_Event& event);
  Window window_;
  FrameLoop loop_;
  FingerSlots fingers_;
  bool quit_ = false;
  bool mouseDown_ = false;
};

}  // namespace engine
