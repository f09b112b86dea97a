/*
 * Checks how a rectangle's size and position follow from its anchors, pivot, size delta and
 * anchored position, and how an overlay canvas maps them to screen pixels. The layout tests hang a
 * child under a 200 x 100 parent, whose local space runs from (-100, -50) to (100, 50), and read
 * results straight after the setters. The canvas tests run a frame after changing the scale before
 * they read sizes or corners.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::RectTransform;
using testing_support::UITestFixture;

class RectTransformTest : public UITestFixture {};

struct RectCase {
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  engine::Rect rect;        // expected local rectangle
  glm::vec2 localPosition;  // expected node position inside a 200 x 100 parent with centre pivot
};

TEST_F(RectTransformTest, RectAndPositionFollowAnchorsPivotAndSize) {
  // The size is the anchor span times the parent size, plus the size delta, and the rectangle
  // starts at minus pivot times size. In the inset case that gives 200 - 20 = 180 and 100 - 20 =
  // 80, starting at (-90, -40).
  const RectCase cases[] = {
      // fixed size at the parent's centre
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {-20, -10, 40, 20}, {0, 0}},
      // stretched over the whole parent
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}, {0, 0}},
      // stretched with a 10 unit inset on each side
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-90, -40, 180, 80}, {0, 0}},
      // lower-left anchor, pivot at its own lower-left corner, moved by (5, 7)
      {{0, 0}, {0, 0}, {0, 0}, {5, 7}, {30, 30}, {0, 0, 30, 30}, {-95, -43}},
      // top-right anchor with pivot top-right
      {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 10}, {-30, -10, 30, 10}, {100, 50}},
      // horizontal stretch across the lower half
      {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -25, 200, 50}, {0, -25}},
  };
  engine::Node* parent = AddRect(canvasNode, "Parent", {540, 960}, {200, 100});
  for (const RectCase& c : cases) {
    engine::Node* child = parent->AddChild("Child");
    RectTransform& rect = RectTransform::Of(*child);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rect.GetRect(), c.rect);
    // The node sits at the anchor point plus the anchored position, measured from the parent's
    // centre. For the lower-left case that is -100 + 5 = -95 and -50 + 7 = -43. With stretched
    // anchors the pivot picks the point between them.
    EXPECT_FLOAT_EQ(child->localPosition.x, c.localPosition.x);
    EXPECT_FLOAT_EQ(child->localPosition.y, c.localPosition.y);
  }
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesAndKeepTheOtherEdge) {
  engine::Node* parent = AddRect(canvasNode, "Parent", {540, 960}, {200, 100});
  RectTransform& rect = RectTransform::Of(*parent->AddChild("Child"));
  rect.SetAnchors({0, 0}, {1, 1});
  // A zero size delta on fully stretched anchors makes the child start as large as its parent, 200
  // x 100, with both offsets zero.
  rect.SetSizeDelta({0, 0});
  // The lower-left edges move in by (10, 20), leaving 190 x 80, while the upper-right offset must
  // stay at zero.
  rect.SetOffsetMin({10, 20});
  EXPECT_EQ(rect.GetRect().Size(), glm::vec2(190, 80));
  EXPECT_EQ(rect.OffsetMax(), glm::vec2(0, 0));
  // Negative values pull the upper-right edges inwards: 190 - 30 = 160 and 80 - 10 = 70.
  rect.SetOffsetMax({-30, -10});
  EXPECT_EQ(rect.GetRect().Size(), glm::vec2(160, 70));
  EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
  engine::Node* parent = AddRect(canvasNode, "Parent", {540, 960}, {200, 100});
  engine::Node* child = parent->AddChild("Child");
  RectTransform& rect = RectTransform::Of(*child);
  rect.SetAnchors({1, 1}, {1, 1});
  rect.SetSizeDelta({10, 10});
  EXPECT_FLOAT_EQ(child->localPosition.x, 100.0f);
  // No frame runs before the next read, so the resize itself has to move the child. The anchor on
  // the right edge goes from 200 / 2 = 100 to 400 / 2 = 200.
  RectTransform::Of(*parent).SetSizeDelta({400, 100});
  EXPECT_FLOAT_EQ(child->localPosition.x, 200.0f);
}

TEST_F(RectTransformTest, DirectWritesOfTheLocalPositionAreAdopted) {
  // The pools reset spawned objects to local position zero; the rectangle must follow.
  engine::Node* parent = AddRect(canvasNode, "Parent", {540, 960}, {200, 100});
  engine::Node* child = parent->AddChild("Child");
  RectTransform& rect = RectTransform::Of(*child);
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetAnchoredPosition({30, 30});
  child->localPosition = glm::vec3(0.0f);
  // Local zero is the parent's centre, which lies (100, 50) away from the lower-left anchor at
  // (-100, -50).
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100, 50));
  rect.SetSizeDelta({50, 50});  // a size change must not snap it back
  // If the earlier anchored position of 30 were still in force, the node would land at x -100 + 30
  // = -70.
  EXPECT_FLOAT_EQ(child->localPosition.x, 0.0f);
}

TEST_F(RectTransformTest, OverlayCanvasWorldUnitsArePixelsAtAnyScale) {
  canvas->SetScaleFactor(2.0f);
  engine::Node* node = AddRect(canvasNode, "Box", {100, 200}, {50, 40});
  Frames(1);
  const auto corners = RectTransform::Of(*node).GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, 150.0f);  // (100 - 25) * 2
  EXPECT_FLOAT_EQ(corners[0].y, 360.0f);  // (200 - 20) * 2
  // Corner 2 is opposite corner 0, so it lies at (100 + 25) * 2 = 250 and (200 + 20) * 2 = 440.
  EXPECT_FLOAT_EQ(corners[2].x, 250.0f);
  EXPECT_FLOAT_EQ(corners[2].y, 440.0f);
  glm::vec2 local;
  // Screen point (200, 400) is the node's centre (100, 200) times the scale of 2, so it must come
  // back as local zero.
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(*node), {200, 400},
                                                                              nullptr, local));
  EXPECT_NEAR(local.x, 0.0f, 1e-4f);
  EXPECT_NEAR(local.y, 0.0f, 1e-4f);
  // The left edge is at pixel 150 and the bottom at 360, so x 151 falls just inside and x 149 just
  // outside.
  EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(*node), {151, 361}, nullptr));
  EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(*node), {149, 361}, nullptr));
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenDividedByItsScale) {
  canvas->SetScaleFactor(2.0f);
  Frames(1);
  // The 1080 x 1920 screen divided by 2.
  EXPECT_EQ(RectTransform::Of(*canvasNode).Size(), glm::vec2(540, 960));
  canvas->SetScaleFactor(0.0f);  // refused: it would collapse the interface
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
}

}  // namespace
