/*
 * Checks how CanvasScale turns the screen size into the canvas's scale factor. Each test sets the
 * device or the scaler's fields and runs a frame, since the factor is worked out during the frame,
 * then reads it from the canvas.
 */
#include "ui/CanvasScale.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using Morvane::Utils::CanvasScale;
using testing_support::UITestFixture;

class CanvasScaleTest : public UITestFixture {};

TEST_F(CanvasScaleTest, ScaleFollowsTheScreenAgainstTheReference) {
  struct Case {
    int width, height;
    float match, expected;
  };
  // At 1080x3840 the width ratio is 1 and the height ratio 2. Match 0 takes the first, match 1 the
  // second, and 0.5 their geometric mean, the square root of 2, not the average 1.5.
  const Case cases[] = {
      {1080, 1920, 0.5f, 1.0f},
      {2160, 3840, 0.5f, 2.0f},
      {1080, 3840, 0.5f, std::sqrt(2.0f)},
      {1080, 3840, 0.0f, 1.0f},
      {1080, 3840, 1.0f, 2.0f},
      {540, 960, 0.5f, 0.5f},
  };
  auto* scaler = canvasNode->AddComponent<CanvasScale>();
  for (const Case& c : cases) {
    engine->GetDevice().width = c.width;
    engine->GetDevice().height = c.height;
    scaler->m_MatchWidthOrHeight = c.match;
    Frames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
    EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit, 100.0f);
  }
}

TEST_F(CanvasScaleTest, GlobalAndLocalScaleMultiply) {
  auto* scaler = canvasNode->AddComponent<CanvasScale>();
  scaler->m_Scale = 1.5f;
  CanvasScale::globalScale = 2.0f;
  Frames(1);
  // globalScale is static and outlives the fixture, so it goes back to 1 for later tests. The
  // canvas keeps 1.5 * 2 = 3 from the frame already run.
  CanvasScale::globalScale = 1.0f;
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 3.0f);
}

TEST_F(CanvasScaleTest, DisablingResetsAndNonRootCanvasIsLeftAlone) {
  engine->GetDevice().width = 2160;
  engine->GetDevice().height = 3840;
  auto* scaler = canvasNode->AddComponent<CanvasScale>();
  Frames(1);
  scaler->SetEnabled(false);
  // No frame runs in between, so disabling itself must do the reset.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(scaler->m_PrevScaleFactor, 1.0f);

  engine::Node* nested = canvasNode->AddChild("Nested");
  auto* nestedCanvas = nested->AddComponent<engine::Canvas>();
  nested->AddComponent<CanvasScale>();
  Frames(1);
  EXPECT_FLOAT_EQ(nestedCanvas->ScaleFactor(), 1.0f);
}

TEST_F(CanvasScaleTest, ZeroReferenceIsIgnored) {
  auto* scaler = canvasNode->AddComponent<CanvasScale>();
  scaler->m_ReferenceResolution = {0.0f, 0.0f};
  Frames(1);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

}  // namespace
