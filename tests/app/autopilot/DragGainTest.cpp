#include "app/autopilot/DragGain.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Morvane::Gapdrive::DragGain;

TEST(DragGainTest, FirstRealReadingReplacesTheGuessAndLaterOnesSmooth) {
  DragGain gain(0.01f, 10.0f);
  EXPECT_FLOAT_EQ(gain.Pixels(0.5f), 50.0f);
  gain.Observe(10.0f, 0.3f);
  EXPECT_FLOAT_EQ(gain.Gain(), 0.03f);
  gain.Observe(-20.0f, -0.8f);
  EXPECT_NEAR(gain.Gain(), 0.03f * 0.7f + 0.04f * 0.3f, 1e-6f);
}

TEST(DragGainTest, ReadingsThatTeachNothingAreIgnored) {
  struct Case {
    float pixels;
    float units;
  };
  // A one-pixel drag (rounding dominates), no movement (a clamp at the edge), movement the other
  // way (a bump) and not a number.
  for (const Case& c : {Case{1.0f, 0.5f}, Case{10.0f, 0.0f}, Case{10.0f, -0.2f}, Case{10.0f, std::nanf("")}}) {
    DragGain gain(0.01f, 10.0f);
    gain.Observe(c.pixels, c.units);
    EXPECT_FLOAT_EQ(gain.Gain(), 0.01f) << c.pixels << " " << c.units;
  }
}

TEST(DragGainTest, LearntValuesStayWithinTheRangeOfTheGuess) {
  DragGain gain(0.01f, 10.0f);
  gain.Observe(10.0f, 100.0f);
  EXPECT_FLOAT_EQ(gain.Gain(), 0.1f);
  DragGain low(0.01f, 10.0f);
  low.Observe(1000.0f, 0.001f);
  EXPECT_FLOAT_EQ(low.Gain(), 0.001f);
}

}  // namespace
