/*
 * Checks curve evaluation against values worked out by hand: the shapes from the factory
 * functions, explicit tangents, wrapping outside the keys and key insertion. Each test builds its
 * own curves, so no engine or frame clock is involved.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, ShapesPassThroughTheirKeys) {
  AnimationCurve lines = AnimationCurve::Lines({{0, 0}, {1, 2}, {3, 0}});
  AnimationCurve steps = AnimationCurve::Steps({{0, 0}, {1, 2}, {3, 0}});
  AnimationCurve smooth = AnimationCurve::Smooth({{0, 0}, {1, 2}, {3, 0}});
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  struct Case {
    const AnimationCurve* curve;
    float t;
    float expected;
  };
  // Halfway between keys, lines gives the mean: t = 2 lies midway from (1, 2) to (3, 0), so 1.
  // Steps holds a key's value until the next key's time.
  const Case cases[] = {
      {&lines, 0.5f, 1.0f},  {&lines, 2.0f, 1.0f},  {&lines, 3.0f, 0.0f},   {&steps, 0.99f, 0.0f}, {&steps, 1.0f, 2.0f},
      {&steps, 2.9f, 2.0f},  {&smooth, 1.0f, 2.0f}, {&smooth, 3.0f, 0.0f},  {&ease, 1.0f, 5.0f},   {&ease, 0.0f, 0.0f},
      {&ease, 2.0f, 10.0f},  {&lines, -1.0f, 0.0f}, {&lines, 10.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-4f) << c.t;
  // Flat ends: the ease barely moves at first.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
}

TEST(AnimationCurveTest, TangentsSetTheSlopes) {
  AnimationCurve curve({Keyframe{0, 0, 0, 3}, Keyframe{1, 1, 0, 0}});
  const float h = 1e-3f;
  // One-sided differences over h estimate the slope at each end key: 3 leaving the first, 0
  // arriving at the second.
  EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, 3.0f, 0.02f);
  EXPECT_NEAR((curve.Evaluate(1) - curve.Evaluate(1 - h)) / h, 0.0f, 0.02f);
  EXPECT_GT(curve.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, WrapModesBeyondTheKeys) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_NEAR(curve.Evaluate(2.25f), 1.0f, 1e-5f);
  curve.postWrapMode = WrapMode::LOOP;
  curve.preWrapMode = WrapMode::LOOP;
  EXPECT_NEAR(curve.Evaluate(2.25f), 0.25f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-5f);
  curve.postWrapMode = WrapMode::PING_PONG;
  // Ping-pong reflects odd passes: 1.25 reads 1 - 0.25 = 0.75, while 2.25 is in the third, forward
  // pass and reads 0.25.
  EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(2.25f), 0.25f, 1e-5f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesSameTime) {
  AnimationCurve curve;
  EXPECT_EQ(curve.Evaluate(1.0f), 0.0f);
  curve.AddKey({2, 4});
  EXPECT_EQ(curve.Evaluate(0.0f), 4.0f);
  curve.AddKey({0, 0});
  // A second key at time 2 overwrites the value 4, so the length stays 2.
  curve.AddKey({2, 8});
  ASSERT_EQ(curve.Length(), 2u);
  EXPECT_EQ(curve.Keys()[1].value, 8.0f);
  EXPECT_EQ(curve.Duration(), 2.0f);
}

}  // namespace
