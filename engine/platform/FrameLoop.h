#pragma once
// The frame of the main loop that every platform back end runs the same way: scripted touches,
// the game's hooks, the measured or fixed step, the choice to draw, screenshots, the touch
// recording and the update timings. A back end owns the surface and the pacing: the desktop
// loops and sleeps, the browser is called back on its animation frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TimingHistogram.h"
#include "engine/platform/ShellOptions.h"

namespace engine {

class Engine;
class TouchRecording;

/// What a frame needs from the back end's surface.
class FrameSurface {
 public:
  virtual ~FrameSurface() = default;
  virtual void Clear(float r, float g, float b) = 0;
  virtual void Present() = 0;
  /// Writes the frame just drawn as a PNG at `path`; false on failure.
  virtual bool Capture(const std::string& path) = 0;
};

class FrameLoop {
 public:
  FrameLoop();
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  /// Before the surface opens: opens the recording. False with the message in `error` when it
  /// cannot be written.
  bool Prepare(Engine& engine, const ShellOptions& options, std::string& error);
  /// Once the surface is open and the device state is set: installs the update clock.
  void Start(Engine& engine, const ShellOptions& options);
  /// True while the run goes on: the frame limit is not reached and nobody asked to quit.
  bool Continues(const Engine& engine, const ShellOptions& options) const;
  /// Steps one frame after the back end has queued the platform's touches. `measuredSeconds`
  /// is the real time since the last frame (used when the step is not fixed).
  void Step(Engine& engine, ShellOptions& options, FrameSurface& surface, double measuredSeconds);
  /// Closes the recording and returns the run's status (0: every frame, screenshot and the
  /// recording succeeded; otherwise 1 or the engine's exit status).
  int Finish(Engine& engine);

  /// The next frame to step, which is also how many have been stepped.
  long long Frame() const { return frame_; }
  long long FramesRun() const { return frame_; }
  /// With `timeUpdates`: for every stepped frame, the time from the end of the physics phase to
  /// the start of the tween phase (pointer dispatch, OnStart, OnUpdate, routines and tasks), so
  /// rendering and scene loads are left out.
  const TimingHistogram& UpdateTimings() const { return *updateTimings_; }
  /// With `timeUpdates`: for every stepped frame that `countsMainThreadTime` accepts, the main
  /// thread's own work in milliseconds (the update and building and submitting the draw calls;
  /// screenshots left out), the figure that decides whether a slow phone holds its frame rate.
  const TimingHistogram& MainThreadTimings() const { return *mainThreadTimings_; }
  /// True when `frame` is drawn: one in `renderEvery`, and every screenshot frame.
  static bool DrawsFrame(const ShellOptions& options, long long frame);

 private:
  std::unique_ptr<TouchRecording> recording_;
  // Shared with the clock system, which the engine keeps after the run has ended.
  std::shared_ptr<TimingHistogram> updateTimings_ = std::make_shared<TimingHistogram>();
  std::shared_ptr<TimingHistogram> mainThreadTimings_ = std::make_shared<TimingHistogram>();
  long long frame_ = 0;
  bool stepping_ = false;
  int status_ = 0;
};

}  // namespace engine
