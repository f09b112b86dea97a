// Per-frame tuning applied per time step.

#include <gtest/gtest.h>

#include <cmath>

#include "game/FrameRate.h"

using Morvane::Gapdrive::PerTuningFrames;
using Morvane::Gapdrive::TuningFrames;

namespace {

TEST(FrameRateTest, AStepCountsAsTheTuningFramesItLasts) {
  struct Case {
    float dt, frames;
  };
  for (Case c : {Case{0.0166667f, 1.0f}, Case{1.0f / 60.0f, 1.0f}, Case{1.0f / 30.0f, 2.0f}, Case{1.0f / 120.0f, 0.5f}, Case{0.0f, 0.0f}}) {
    EXPECT_FLOAT_EQ(TuningFrames(c.dt), c.frames) << c.dt;
  }
  // Exactly the tuned factor at the tuning rate, so a 60 fps run repeats itself bit for bit.
  EXPECT_EQ(PerTuningFrames(0.95f, 0.0166667f), 0.95f);
}

TEST(FrameRateTest, AFactorPerFrameDecaysAlikeInSecondsAtAnyRate) {
  for (int fps : {30, 60, 120, 144}) {
    float value = 1.0f;
    const float dt = 1.0f / static_cast<float>(fps);
    for (int i = 0; i < fps; ++i) value *= PerTuningFrames(0.95f, dt);
    EXPECT_NEAR(value, std::pow(0.95f, 60.0f), 1e-4f) << fps;
  }
}

}  // namespace
