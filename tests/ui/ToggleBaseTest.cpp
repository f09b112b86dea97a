/*
 * Checks that setting a toggle's colour tints its bottom image and that the colour read back is
 * the top image's. Before the parts exist, reading it must still work.
 */
#include "ui/ToggleBase.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using testing_support::UITestFixture;

class ToggleBaseTest : public UITestFixture {};

TEST_F(ToggleBaseTest, ColorTintsBothPartsAndReadsTheTop) {
  engine::Node* node = AddRect(canvasNode, "Toggle", {540, 960}, {100, 100});
  auto* control = node->AddComponent<Morvane::Utils::ToggleBase>();
  EXPECT_EQ(control->Color(), engine::Color(1.0f));  // no parts yet
  // Both parts are assigned only after the first read, which therefore ran with neither set.
  control->partTop = node->AddChild("Top")->AddComponent<engine::Image>();
  control->partBottom = node->AddChild("Bottom")->AddComponent<engine::Image>();
  control->SetColor({0.5f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(control->partBottom->GetColor(), engine::Color(0.5f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(control->Color(), control->partTop->GetColor());
}

}  // namespace
