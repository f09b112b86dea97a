/*
 * Puts child rectangles into layout groups, runs a frame so that layout takes place, and checks
 * where the children end up and how large they are. Positions are compared as lower-left corners
 * relative to the group, so y is measured upward even though children are stacked from the top.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::RectTransform;
using testing_support::UITestFixture;

class LayoutGroupTest : public UITestFixture {
 protected:
  // Position of a child's lower-left corner relative to the group's lower-left corner.
  glm::vec2 Corner(engine::Node* group, engine::Node* child) {
    // The first world corner is the lower-left one. Subtracting the group's corner makes the
    // result independent of where the group sits on the canvas.
    const auto g = RectTransform::Of(*group).GetWorldCorners();
    const auto c = RectTransform::Of(*child).GetWorldCorners();
    return glm::vec2(c[0] - g[0]);
  }
  engine::Node* Child(engine::Node* group, glm::vec2 size) { return AddRect(group, "Item", {0, 0}, size); }
};

// The first child starts after the left padding, at 5, and the second at 5 + 50 + 10 = 65. With
// expansion off in both directions, the children keep their own sizes and the spare width stays at
// the right.
TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenWithSpacingAndPadding) {
  engine::Node* group = AddRect(canvasNode, "Row", {540, 960}, {400, 100});
  auto* layout = group->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 10;
  layout->SetPadding({5, 5, 0, 0});
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  engine::Node* a = Child(group, {50, 20});
  engine::Node* b = Child(group, {70, 30});
  Frames(1);
  EXPECT_FLOAT_EQ(Corner(group, a).x, 5.0f);
  EXPECT_FLOAT_EQ(Corner(group, b).x, 65.0f);
  EXPECT_FLOAT_EQ(Corner(group, a).y, 80.0f);  // upper left alignment: 100 - 20
  EXPECT_FLOAT_EQ(layout->PreferredWidth(), 5 + 50 + 10 + 70 + 5);
}

// The preferred widths take 100 + 50 of the 300 units. Only b has a flexible width, so it receives
// the whole remainder; expansion in width is off, as it would give a a share too.
TEST_F(LayoutGroupTest, ControlledChildrenShareTheFreeSpaceByFlexibleSize) {
  engine::Node* group = AddRect(canvasNode, "Row", {540, 960}, {300, 100});
  auto* layout = group->AddComponent<engine::HorizontalLayoutGroup>();
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = false;
  engine::Node* a = Child(group, {0, 0});
  auto* ea = a->AddComponent<engine::LayoutElement>();
  ea->preferredWidth = 100;
  engine::Node* b = Child(group, {0, 0});
  auto* eb = b->AddComponent<engine::LayoutElement>();
  eb->preferredWidth = 50;
  eb->flexibleWidth = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(RectTransform::Of(*a).Size().x, 100.0f);
  EXPECT_FLOAT_EQ(RectTransform::Of(*b).Size().x, 200.0f);  // 50 + all 150 free units
  EXPECT_FLOAT_EQ(RectTransform::Of(*b).Size().y, 100.0f);  // force expand height
}

// From the top of 300, a takes 40 and starts at 260; b takes 60 and starts at 200. Had the ignored
// child kept its place, b would start at 160.
TEST_F(LayoutGroupTest, VerticalGroupStacksDownwardAndIgnoresOptedOutChildren) {
  engine::Node* group = AddRect(canvasNode, "Column", {540, 960}, {100, 300});
  auto* layout = group->AddComponent<engine::VerticalLayoutGroup>();
  layout->childForceExpandHeight = false;
  engine::Node* a = Child(group, {100, 40});
  engine::Node* ignored = Child(group, {100, 40});
  ignored->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  engine::Node* b = Child(group, {100, 60});
  Frames(1);
  EXPECT_FLOAT_EQ(Corner(group, a).y, 260.0f);
  EXPECT_FLOAT_EQ(Corner(group, b).y, 200.0f);
  EXPECT_EQ(layout->RectChildren().size(), 2u);
}

// The fourth item wraps to a second row, back at x 10, with its lower edge at 300 - 2 * 100 = 100.
// The cell size replaces the children's own 10 by 10.
TEST_F(LayoutGroupTest, GridFillsRowsAndCentresTheBlock) {
  engine::Node* group = AddRect(canvasNode, "Grid", {540, 960}, {320, 300});
  auto* grid = group->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->SetChildAlignment(engine::TextAnchor::UPPER_CENTER);
  std::vector<engine::Node*> items;
  for (int i = 0; i < 4; ++i) items.push_back(Child(group, {10, 10}));
  Frames(1);
  // Three columns fit; the block of 300 is centred in 320.
  EXPECT_FLOAT_EQ(Corner(group, items[0]).x, 10.0f);
  EXPECT_FLOAT_EQ(Corner(group, items[2]).x, 210.0f);
  EXPECT_FLOAT_EQ(Corner(group, items[3]).x, 10.0f);
  EXPECT_FLOAT_EQ(Corner(group, items[3]).y, 100.0f);
  EXPECT_EQ(RectTransform::Of(*items[0]).Size(), glm::vec2(100, 100));
}

// The group starts at 10 wide and must grow to its preferred width: 40 + 5 + 60 = 105. Adding a
// child later must trigger a new layout by itself: 105 + 5 + 20 = 130.
TEST_F(LayoutGroupTest, ContentSizeFitterGrowsWithTheGroup) {
  engine::Node* group = AddRect(canvasNode, "Row", {540, 960}, {10, 10});
  auto* layout = group->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 5;
  auto* fitter = group->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PREFERRED_SIZE;
  Child(group, {40, 10});
  Child(group, {60, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(RectTransform::Of(*group).Size().x, 105.0f);
  Child(group, {20, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(RectTransform::Of(*group).Size().x, 130.0f);
}

// Widths must be settled from the outside in: the column gives the row 300 by 400, and only then
// can the row split it into two cells of 150. If the row were laid out first, its cells would be
// based on its old size of 0.
TEST_F(LayoutGroupTest, GroupInsideAGroupIsSizedFirstThenPlacesItsChildren) {
  engine::Node* column = AddRect(canvasNode, "Column", {540, 960}, {300, 400});
  auto* outer = column->AddComponent<engine::VerticalLayoutGroup>();
  outer->childControlWidth = true;
  outer->childControlHeight = true;
  engine::Node* row = Child(column, {0, 0});
  auto* inner = row->AddComponent<engine::HorizontalLayoutGroup>();
  inner->childControlWidth = true;
  inner->childControlHeight = true;
  engine::Node* cell = Child(row, {0, 0});
  Child(row, {0, 0});
  Frames(1);
  EXPECT_EQ(RectTransform::Of(*row).Size(), glm::vec2(300, 400));
  EXPECT_EQ(RectTransform::Of(*cell).Size(), glm::vec2(150, 400));
  // Only the outermost rectangle changes here, yet one frame must carry the new size through both
  // groups: 600 / 2 = 300 wide and 200 high.
  RectTransform::Of(*column).SetSizeDelta({600, 200});
  Frames(1);
  EXPECT_EQ(RectTransform::Of(*cell).Size(), glm::vec2(300, 200));
  // A disabled group stops laying out.
  inner->SetEnabled(false);
  // An active inner group would overwrite this size in the next frame, so finding it unchanged
  // shows that the group left the cell alone.
  RectTransform::Of(*cell).SetSizeDelta({10, 10});
  Frames(1);
  EXPECT_EQ(RectTransform::Of(*cell).SizeDelta(), glm::vec2(10, 10));
}

}  // namespace
