/*
 * Checks EaseValue, which maps progress from 0 to 1 onto a curve, at its ends, at known points and
 * where back curves leave the range.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so a curve placed after OUT_ELASTIC would not be covered.
  for (int e = static_cast<int>(Ease::LINEAR); e <= static_cast<int>(Ease::OUT_ELASTIC); ++e) {
    Ease ease = static_cast<Ease>(e);
    // The comparison is exact, because a nearly finished value would leave a tween just short of
    // its target.
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << e;  // clamped
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << e;
  }
}

TEST(EaseTest, MidpointsHaveTheCurvesShape) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Expected values follow the formulas: OUT_CUBIC at 0.5 is 1 - 0.5^3 = 0.875 and OUT_SINE is
  // sin(45 degrees) = 0.70711. LINEAR uses 0.25, since at 0.5 it would equal the in-out curves.
  const Case cases[] = {
      {Ease::LINEAR, 0.25f, 0.25f},      {Ease::IN_QUAD, 0.5f, 0.25f},   {Ease::OUT_QUAD, 0.5f, 0.75f},
      {Ease::IN_OUT_QUAD, 0.5f, 0.5f},   {Ease::IN_CUBIC, 0.5f, 0.125f}, {Ease::OUT_CUBIC, 0.5f, 0.875f},
      {Ease::OUT_SINE, 0.5f, 0.70711f},  {Ease::IN_SINE, 0.5f, 0.29289f}, {Ease::IN_OUT_SINE, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
  EXPECT_EQ(DEFAULT_EASE, Ease::OUT_QUAD);
}

TEST(EaseTest, BackCurvesOvershoot) {
  float maxOut = 0.0f;
  float minIn = 0.0f;
  // Sampling at steps of 0.01 can miss the exact peak, hence the wide tolerance below.
  for (int i = 1; i < 100; ++i) {
    maxOut = std::max(maxOut, EaseValue(Ease::OUT_BACK, i / 100.0f));
    minIn = std::min(minIn, EaseValue(Ease::IN_BACK, i / 100.0f));
  }
  EXPECT_NEAR(maxOut, 1.1f, 0.01f);  // about 10 % past the target before settling
  EXPECT_NEAR(minIn, -0.1f, 0.01f);  // pulls back first
}

}  // namespace
