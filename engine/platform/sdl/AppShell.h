#pragma once
// The main loop around the engine: opens the window (or the headless surface), turns SDL events
// and scripted touches into engine input, steps the engine, captures screenshots and paces
// frames. The game configures it from its command line.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TimingHistogram.h"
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
  /// Called every frame once the platform's and the script's touches are queued, just before
  /// the engine steps: a driver queues its own touches here, exactly as a script would.
  std::function<void(long long frame)> beforeFrame;
  /// Called every frame after the engine has stepped and the screenshots of the frame are taken.
  std::function<void(long long frame)> afterFrame;
  /// When set, every touch of the run is written to this file in the script format, so that
  /// the run can be replayed with the same seed and step. The format has a single finger.
  std::string recordPath;
  /// Time every frame's component update phase (see UpdateTimings).
  bool timeUpdates = false;
  /// Draw one frame in this many (frames 0, N, 2N, ... and every screenshot frame); the others
  /// step the game exactly as a drawn frame does. 1 draws every frame.
  long long renderEvery = 1;
  /// Called every frame just before the engine steps, with whether the frame is drawn: the
  /// renderer (above this layer) is told to draw or to skip through it.
  std::function<void(bool draw)> drawChoice;
};

class AppShell {
 public:
  /// Runs until quit or the frame limit. `onWindowOpen` runs once the GL context exists and
  /// before the first frame (the game loads its first scene there). Returns the process
  /// status: 0 on success, 1 when the window could not be opened, a screenshot failed or the
  /// recording could not be written.
  int Run(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen);
  Window& GetWindow() { return window_; }
  /// Frames stepped by the last Run.
  long long FramesRun() const { return framesRun_; }
  /// With `timeUpdates`: for every stepped frame, the time from the end of the physics phase to
  /// the start of the tween phase (pointer dispatch, OnStart, OnUpdate, routines and tasks), so
  /// rendering and scene loads are left out.
  const TimingHistogram& UpdateTimings() const { return *updateTimings_; }

 private:
  void HandleEvent(Engine& engine, const SDL_Event& event);
  /// True when `frame` is drawn: one in `renderEvery`, and every screenshot frame.
  static bool DrawsFrame(const ShellOptions& options, long long frame);
  bool Capture(const std::string& path);
  Window window_;
  long long framesRun_ = 0;
  std::shared_ptr<TimingHistogram> updateTimings_ = std::make_shared<TimingHistogram>();
  bool quit_ = false;
  bool mouseDown_ = false;
};

}  // namespace engine
