#include "game/FrameRate.h"

#include <cmath>

namespace Morvane::Gapdrive {

namespace {
// A step of --fixed-dt 0.0166667 (a rounded 1/60) lands well within this of one frame.
constexpr float ONE_FRAME_TOLERANCE = 1e-3f;
}  // namespace

float TuningFrames(float dt) {
  const float frames = dt * TUNING_FPS;
  return std::abs(frames - 1.0f) < ONE_FRAME_TOLERANCE ? 1.0f : frames;
}

float PerTuningFrames(float factor, float dt) {
  const float frames = TuningFrames(dt);
  return frames == 1.0f ? factor : std::pow(factor, frames);
}

}  // namespace Morvane::Gapdrive
