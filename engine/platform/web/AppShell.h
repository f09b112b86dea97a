#pragma once
// The browser's main loop around the engine: opens a WebGL 2 context on the page's canvas
// (sized to the canvas's CSS box times the device pixel ratio), turns touch and mouse events
// into engine input, `visibilitychange` into the application-paused notification, and runs the
// shared frame on the browser's animation frame.
//
// The browser owns the loop, so Run hands it over and never returns while the run goes on:
// objects on the caller's stack stay valid, and the end of the run is seen in
// `options.finished`.

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/FingerSlots.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/ShellOptions.h"

namespace engine {

class Engine;

class AppShell {
 public:
  /// The selector of the page's canvas.
  static constexpr const char* CANVAS = "#canvas";

  /// Starts the run. Returns 1 at once (after `options.finished`) when no WebGL 2 context can
  /// be made; otherwise the browser calls the frames until quit or the frame limit.
  int Run(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen);
  long long FramesRun() const { return loop_.FramesRun(); }
  const TimingHistogram& UpdateTimings() const { return loop_.UpdateTimings(); }
  /// With `timeUpdates`: per stepped frame, the main thread's work (FrameLoop::MainThreadTimings).
  const TimingHistogram& MainThreadTimings() const { return loop_.MainThreadTimings(); }

 private:
  struct Canvas;
  static void Tick(void* shell);
  void Frame();
  void End(int status);
  void InstallEventHandlers();
  /// Matches the canvas's pixels to its CSS size and the device pixel ratio.
  void FitCanvas();

  Engine* engine_ = nullptr;
  ShellOptions* options_ = nullptr;
  FrameLoop loop_;
  FingerSlots fingers_;
  std::shared_ptr<Canvas> canvas_;
  double previousMillis_ = 0.0;
  bool mouseDown_ = false;
  int framesShown_ = 0;
};

}  // namespace engine
