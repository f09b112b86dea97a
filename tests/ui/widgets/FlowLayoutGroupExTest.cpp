/*
 * Checks where the flow layout places children of mixed sizes and which sizes it reports for
 * itself. A case makes one group under the canvas, adds children, lets frames run the layout and
 * compares corners. Make has to come before Child, because Child attaches to the group it stored
 * and fills the list that At indexes.
 */
#include "ui/widgets/FlowLayoutGroupEx.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::RectTransform;
using Morvane::Utils::FlowLayoutGroupEx;
using testing_support::UITestFixture;

class FlowLayoutGroupExTest : public UITestFixture {
 protected:
  FlowLayoutGroupEx* Make(glm::vec2 size) {
    group = AddRect(canvasNode, "Flow", {540, 960}, size);
    return group->AddComponent<FlowLayoutGroupEx>();
  }
  engine::Node* Child(glm::vec2 size) {
    engine::Node* child = AddRect(group, "Item", {0, 0}, size);
    children.push_back(child);
    return child;
  }
  // Upper-left corner of a child from the group's upper-left corner, measured right and down.
  glm::vec2 At(size_t i) {
    // Corner 1 is the upper-left one. World y grows upward, so taking the child's y from the
    // group's gives a distance that is positive downward.
    const auto g = RectTransform::Of(*group).GetWorldCorners();
    const auto c = RectTransform::Of(*children[i]).GetWorldCorners();
    return glm::vec2(c[1].x - g[1].x, g[1].y - c[1].y);
  }
  engine::Node* group = nullptr;
  std::vector<engine::Node*> children;
};

TEST_F(FlowLayoutGroupExTest, HorizontalLinesWrapDownward) {
  Make({300, 400});
  for (int i = 0; i < 5; ++i) Child({100, 50});
  Frames(1);
  // Three children of 100 fill the width of 300 exactly and still share a line; the fourth wraps.
  const glm::vec2 expected[] = {{0, 0}, {100, 0}, {200, 0}, {0, 50}, {100, 50}};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(At(i), expected[i]) << i;
  EXPECT_EQ(RectTransform::Of(*children[0]).Size(), glm::vec2(100, 50));  // own size kept
}

TEST_F(FlowLayoutGroupExTest, NextLineStartsBelowTheTallestPlusSpacing) {
  FlowLayoutGroupEx* flow = Make({300, 400});
  flow->SetSpacing({0, 7});
  Child({100, 30});
  Child({100, 80});
  Child({150, 20});
  Frames(1);
  // The third child wraps because 100 + 100 + 150 exceeds 300. It starts at 80, the taller of the
  // first two, plus 7 of spacing.
  EXPECT_EQ(At(2), glm::vec2(0, 87));
}

TEST_F(FlowLayoutGroupExTest, TallLastLineDoesNotPushTheSecondLineOnTheNextPass) {
  Make({300, 400});
  for (int i = 0; i < 3; ++i) Child({100, 30});
  Child({100, 100});
  Frames(3);  // several passes
  // The second line starts below the first line's height of 30. The 100 of the last line must not
  // carry over into a later pass.
  EXPECT_EQ(At(3), glm::vec2(0, 30));
}

TEST_F(FlowLayoutGroupExTest, WrapCountsTheSpacingAfterTheNextChild) {
  FlowLayoutGroupEx* flow = Make({310, 400});
  flow->SetSpacing({5, 0});
  for (int i = 0; i < 3; ++i) Child({100, 50});
  Frames(1);
  // 100 + 5 + 100 + 5 = 210; 210 + 100 + 5 = 315 > 310: the third child wraps one spacing early.
  EXPECT_EQ(At(2), glm::vec2(0, 50));
}

TEST_F(FlowLayoutGroupExTest, ChildWiderThanTheGroupSitsAlone) {
  Make({300, 400});
  Child({100, 50});
  Child({400, 50});
  Child({100, 50});
  Frames(1);
  // The wide child neither fits behind the first nor leaves room for the third, so each gets its
  // own line, and it still starts at the left edge although it is 100 wider than the group.
  EXPECT_EQ(At(1), glm::vec2(0, 50));
  EXPECT_EQ(At(2), glm::vec2(0, 100));
}

TEST_F(FlowLayoutGroupExTest, VerticalColumnsAdvanceByTheWidestChild) {
  FlowLayoutGroupEx* flow = Make({400, 200});
  flow->SetHorizontal(false);
  flow->SetSpacing({10, 0});
  Child({60, 80});
  Child({90, 80});
  Child({50, 80});
  Child({50, 80});
  Frames(1);
  EXPECT_EQ(At(0), glm::vec2(0, 0));
  EXPECT_EQ(At(1), glm::vec2(0, 80));
  // A third child of 80 would need 240 of the 200 available, so it opens a new column at 90, the
  // widest of the first column, plus 10 of spacing.
  EXPECT_EQ(At(2), glm::vec2(100, 0));
  EXPECT_EQ(At(3), glm::vec2(100, 80));
}

TEST_F(FlowLayoutGroupExTest, ReportedSizesFollowTheCellSize) {
  FlowLayoutGroupEx* flow = Make({300, 400});
  flow->SetPadding({10, 20, 3, 4});
  flow->SetSpacing({5, 0});
  Frames(1);
  // No children: padding minus one spacing.
  EXPECT_FLOAT_EQ(flow->PreferredWidth(), 30.0f - 5.0f);
  // One cell of 100 plus the horizontal padding of 10 + 20; spacing plays no part.
  EXPECT_FLOAT_EQ(flow->MinWidth(), 130.0f);
  EXPECT_EQ(flow->actualCellCountY, 0);
  // These are 10 units wide, yet the sizes below still count cells of 100: the children's number
  // matters, not their size.
  for (int i = 0; i < 5; ++i) Child({10, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(flow->PreferredWidth(), 30.0f + 105.0f * 3.0f - 5.0f);  // ceil(sqrt(5)) = 3
  EXPECT_FLOAT_EQ(flow->PreferredHeight(), 7.0f + 100.0f);
  EXPECT_FLOAT_EQ(flow->FlexibleWidth(), -1.0f);
  EXPECT_EQ(flow->cellsPerMainAxis, 2);  // (300 - 30 + 5) / 105
}

}  // namespace
