/*
 * Checks that toggles sharing a group keep at most one of themselves on, whether they are switched
 * by code or by a tap. MakeToggle gives a node an image and a toggle and joins it to the group on
 * the canvas. Tests tap a toggle by its centre position.
 */
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using testing_support::UITestFixture;

class ToggleGroupTest : public UITestFixture {
 protected:
  engine::Toggle* MakeToggle(glm::vec2 position) {
    engine::Node* node = AddRect(canvasNode, "Toggle", position, {100, 100});
    node->AddComponent<engine::Image>();
    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    return toggle;
  }
  // The base class constructor has already run when this initialiser does, so canvasNode exists.
  engine::ToggleGroup* group = canvasNode->AddComponent<engine::ToggleGroup>();
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
  engine::Toggle* a = MakeToggle({200, 200});
  engine::Toggle* b = MakeToggle({400, 200});
  int bChanges = 0;
  b->onValueChanged.Add(this, [&bChanges](bool) { ++bChanges; });
  a->SetIsOn(true);
  b->SetIsOn(true);
  EXPECT_FALSE(a->IsOn());
  EXPECT_TRUE(b->IsOn());
  // Counted before the tap below, which turns b off and would raise the event again.
  EXPECT_EQ(bChanges, 1);
  Tap({200, 200});
  EXPECT_TRUE(a->IsOn());
  EXPECT_FALSE(b->IsOn());
  EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ToggleGroupTest, TheLastToggleOnStaysOnUnlessSwitchingOffIsAllowed) {
  engine::Toggle* a = MakeToggle({200, 200});
  a->SetIsOn(true);
  // Tapping the only toggle that is on would normally turn it off, but the group refuses.
  Tap({200, 200});
  EXPECT_TRUE(a->IsOn());
  group->allowSwitchOff = true;
  Tap({200, 200});
  EXPECT_FALSE(a->IsOn());
}

TEST_F(ToggleGroupTest, CheckGraphicFollowsTheValue) {
  engine::Toggle* a = MakeToggle({200, 200});
  engine::Node* check = a->GetNode()->AddChild("Check");
  auto* mark = check->AddComponent<engine::Image>();
  a->graphic = mark;
  a->SetIsOn(true);
  // Frames give the graphic time to reach its final alpha.
  Frames(10);
  EXPECT_FLOAT_EQ(mark->GetCanvasRenderer().color.a, 1.0f);
  // Turning on a second toggle switches the first off through the group, so its mark must vanish.
  MakeToggle({400, 200})->SetIsOn(true);
  Frames(10);
  EXPECT_FLOAT_EQ(mark->GetCanvasRenderer().color.a, 0.0f);
}

}  // namespace
