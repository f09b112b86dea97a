#pragma once
// Frame time: scaled (game) and unscaled (real) clocks, time scale and frame count. Read from
// anywhere; advanced by the engine once per frame.

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;          // scaled step of this frame
  float unscaledDeltaTime = 0.0f;  // real step of this frame
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start, sampled at frame start
  double realtimeSinceStartup = 0.0;
  float timeScale = 1.0f;
  uint64_t frameCount = 0;
  float maximumDeltaTime = 0.25f;  // longest scaled step, so a hitch does not teleport the game
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double TimeSinceStart();
  static double UnscaledTime();
  /// Real seconds since the engine started (advanced by the real step, so fixed-step headless
  /// runs stay deterministic).
  static double RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();
};

}  // namespace engine
