#pragma once
// What the game asks of the platform's main loop: the surface, how many frames and how long
// each is, screenshots, scripted or recorded touches, and the game's own hooks around a frame.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/ScriptedInput.h"
#include "engine/platform/WindowConfig.h"

namespace engine {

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
  /// Called once when the run has ended, with the status the run ends with. In the browser the
  /// page owns the main loop and Run never returns, so this is where the end of a run is seen.
  std::function<void(int status)> finished;
  /// When set, every touch of the run is written to this file in the script format, so that
  /// the run can be replayed with the same seed and step. The format has a single finger.
  std::string recordPath;
  /// Time every frame's component update phase (see UpdateTimings).
  bool timeUpdates = false;
  /// With `timeUpdates`: asked after each frame whether its main-thread time counts (see
  /// MainThreadTimings); unset, every frame counts.
  std::function<bool()> countsMainThreadTime;
  /// Draw one frame in this many (frames 0, N, 2N, ... and every screenshot frame); the others
  /// step the game exactly as a drawn frame does. 1 draws every frame.
  long long renderEvery = 1;
  /// Called every frame just before the engine steps, with whether the frame is drawn: the
  /// renderer (above this layer) is told to draw or to skip through it.
  std::function<void(bool draw)> drawChoice;
  /// The colour a drawn frame starts from, seen wherever no camera draws (linear RGB).
  glm::vec3 clearColor{0.0f};
};

}  // namespace engine
