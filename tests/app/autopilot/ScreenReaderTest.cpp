/*
 * Checks where an automated press would land on a button, and when no such point is offered. The
 * fixture builds a panel with a CanvasGroup and one button inside it. One test compares the
 * rectangle and the point with numbers worked out from that layout and then taps there. The other
 * breaks one condition at a time and puts it right again.
 */
#include "app/autopilot/ScreenReader.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using Morvane::Gapdrive::ScreenReader;

class ScreenReaderTest : public testing_support::UITestFixture {
 protected:
  ScreenReaderTest() {
    panel = AddRect(canvasNode, "Panel", {540, 960}, {600, 800});
    group = panel->AddComponent<engine::CanvasGroup>();
    engine::Node* node = AddRect(panel, "Button", {300, 200}, {200, 100});
    node->AddComponent<engine::Image>();
    button = node->AddComponent<engine::Button>();
    Frames(1);
  }

 public:
  // Public because the lambdas of the case table reach them through a ScreenReaderTest reference.
  // A test body's class derives from the fixture and could not use protected members that way.
  engine::Node* panel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(ScreenReaderTest, PressPointIsTheCentreOfTheButtonOnTheScreen) {
  // The panel's lower-left corner is at (240, 560); the button is centred 300, 200 above it.
  const engine::Rect rect = ScreenReader::ScreenRect(*button->GetNode()->GetComponent<engine::RectTransform>());
  // The centre is 240 + 300 = 540 and 560 + 200 = 760; taking off half of 200 x 100 gives the
  // corner 440, 710.
  EXPECT_EQ(rect, engine::Rect(440, 710, 200, 100));
  ASSERT_TRUE(ScreenReader::PressPoint(button));
  EXPECT_EQ(*ScreenReader::PressPoint(button), glm::vec2(540, 760));
  // A tap there reaches the button.
  int clicks = 0;
  button->onClick.Add(this, [&clicks] { ++clicks; });
  Tap(*ScreenReader::PressPoint(button));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenReaderTest, NoPressPointWhileAPlayerCouldNotPress) {
  struct Case {
    const char* name;
    void (*change)(ScreenReaderTest&);
  };
  const Case cases[] = {
      {"hidden", [](ScreenReaderTest& t) { t.button->GetNode()->SetActive(false); }},
      {"panel hidden", [](ScreenReaderTest& t) { t.panel->SetActive(false); }},
      {"fading in", [](ScreenReaderTest& t) { t.group->SetAlpha(0.5f); }},
      {"group not interactable", [](ScreenReaderTest& t) { t.group->SetInteractable(false); }},
      {"button not interactable", [](ScreenReaderTest& t) { t.button->SetInteractable(false); }},
      {"scaled away", [](ScreenReaderTest& t) { t.panel->localScale = glm::vec3(0.001f); }},
  };
  for (const Case& c : cases) {
    c.change(*this);
    EXPECT_FALSE(ScreenReader::PressPoint(button)) << c.name;
    // Undoes all six changes, whichever one was made, so the cases stay independent and the next
    // failure comes from its own change alone.
    button->GetNode()->SetActive(true);
    panel->SetActive(true);
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    button->SetInteractable(true);
    panel->localScale = glm::vec3(1.0f);
    EXPECT_TRUE(ScreenReader::PressPoint(button)) << c.name;
  }
  EXPECT_FALSE(ScreenReader::PressPoint(nullptr));
}

}  // namespace
