#include "ui/CanvasScale.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/SafeArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/FullBleed.h"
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

namespace {

using Morvane::Utils::CanvasScale;
using Morvane::Utils::FullBleed;
using testing_support::UITestFixture;

class CanvasScaleExpandTest : public UITestFixture {
 protected:
  void TearDown() override {
    engine::SetSafeAreaOverride({});
    UITestFixture::TearDown();
  }
};

// The whole 1080 x 1920 reference stays on the screen inside the safe area, as a 3:4 column at
// most; the frame's insets are in interface units.
TEST_F(CanvasScaleExpandTest, TheFrameKeepsTheWholeReferenceInsideTheSafeArea) {
  struct Case {
    int width, height;
    engine::SafeAreaInsets insets;
    float scale;
    glm::vec4 frameInsets;  // left, bottom, right, top
  };
  const Case cases[] = {
      {1080, 1920, {}, 1.0f, glm::vec4(0.0f)},
      {540, 960, {}, 0.5f, glm::vec4(0.0f)},
      // Taller than the reference: the width decides, the frame grows in height.
      {1080, 2400, {}, 1.0f, glm::vec4(0.0f)},
      {300, 900, {}, 300.0f / 1080.0f, glm::vec4(0.0f)},
      // Wider than 3:4: a centred 540 x 720 column.
      {1280, 720, {}, 0.375f, glm::vec4(370.0f / 0.375f, 0.0f, 370.0f / 0.375f, 0.0f)},
      {1920, 600, {}, 0.3125f, glm::vec4(735.0f / 0.3125f, 0.0f, 735.0f / 0.3125f, 0.0f)},
      // A phone with a notch and a home indicator: 1170 x 2289 pixels are left.
      {1170, 2532, {141.0f, 0.0f, 102.0f, 0.0f}, 1170.0f / 1080.0f,
       glm::vec4(0.0f, 102.0f, 0.0f, 141.0f) / (1170.0f / 1080.0f)},
      // Insets that would leave less than half the screen are not a device's: ignored.
      {1080, 1920, {0.0f, 300.0f, 0.0f, 300.0f}, 1.0f, glm::vec4(0.0f)},
  };
  auto* scaler = canvasNode->AddComponent<CanvasScale>();
  scaler->m_ScreenMatchMode = CanvasScale::ScreenMatchMode::EXPAND;
  scaler->m_MaxAspect = 0.75f;
  for (const Case& c : cases) {
    engine->GetDevice().width = c.width;
    engine->GetDevice().height = c.height;
    engine::SetSafeAreaOverride(c.insets);
    Frames(1);
    const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << where;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(scaler->FrameInsets()[i], c.frameInsets[i], 1e-2f) << where << " edge " << i;
    // The frame holds the reference in both directions.
    const glm::vec2 canvasSize = glm::vec2(c.width, c.height) / canvas->ScaleFactor();
    EXPECT_GE(canvasSize.x - c.frameInsets.x - c.frameInsets.z, 1080.0f - 0.01f) << where;
    EXPECT_GE(canvasSize.y - c.frameInsets.y - c.frameInsets.w, 1920.0f - 0.01f) << where;
  }
}

// Content goes under the frame node; a full-bleed child of it (a dialog's shade) still covers
// the whole screen, the notch's strip and the column's margins included.
TEST_F(CanvasScaleExpandTest, FrameNodeFollowsTheSafeAreaAndFullBleedCoversTheScreen) {
  engine->GetDevice().width = 1280;
  engine->GetDevice().height = 720;
  engine::SetSafeAreaOverride({40.0f, 0.0f, 20.0f, 0.0f});
  auto* scaler = canvasNode->AddComponent<CanvasScale>();
  scaler->m_ScreenMatchMode = CanvasScale::ScreenMatchMode::EXPAND;
  scaler->m_MaxAspect = 0.75f;
  engine::Node* frame = canvasNode->AddChild("Frame");
  scaler->m_Frame = &engine::RectTransform::Of(*frame);
  engine::Node* dialog = frame->AddChild("Dialog");
  engine::RectTransform::Of(*dialog).SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  engine::RectTransform::Of(*dialog).SetSizeDelta(glm::vec2(0.0f));
  engine::Node* shade = dialog->AddChild("Shade");
  shade->AddComponent<FullBleed>();
  Frames(2);

  const auto screenRect = [](engine::Node& node) {
    const auto corners = engine::RectTransform::Of(node).GetWorldCorners();
    return glm::vec4(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  };
  // 660 pixels high from y = 20: a 495 wide column in the middle.
  const glm::vec4 frameRect = screenRect(*frame);
  EXPECT_NEAR(frameRect.x, (1280.0f - 495.0f) * 0.5f, 0.05f);
  EXPECT_NEAR(frameRect.y, 20.0f, 0.05f);
  EXPECT_NEAR(frameRect.z, (1280.0f + 495.0f) * 0.5f, 0.05f);
  EXPECT_NEAR(frameRect.w, 680.0f, 0.05f);
  const glm::vec4 shadeRect = screenRect(*shade);
  EXPECT_NEAR(shadeRect.x, 0.0f, 0.05f);
  EXPECT_NEAR(shadeRect.y, 0.0f, 0.05f);
  EXPECT_NEAR(shadeRect.z, 1280.0f, 0.05f);
  EXPECT_NEAR(shadeRect.w, 720.0f, 0.05f);

  // A phone turned to portrait: the frame and the shade follow at the next frame.
  engine->GetDevice().width = 720;
  engine->GetDevice().height = 1280;
  engine::SetSafeAreaOverride({});
  Frames(1);
  EXPECT_NEAR(screenRect(*frame).x, 0.0f, 0.05f);
  EXPECT_NEAR(screenRect(*shade).z, 720.0f, 0.05f);
  EXPECT_NEAR(screenRect(*shade).w, 1280.0f, 0.05f);
}

}  // namespace
