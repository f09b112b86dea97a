/*
 * Checks that SetAlpha changes only the alpha of a graphic's colour and accepts a null graphic.
 */
#include "ui/CanvasExtensions.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using testing_support::UITestFixture;

class CanvasExtensionsTest : public UITestFixture {};

TEST_F(CanvasExtensionsTest, SetAlphaKeepsTheColourAndIgnoresNull) {
  auto* image = AddRect(canvasNode, "Image", {540, 960}, {10, 10})->AddComponent<engine::Image>();
  image->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  Morvane::Utils::CanvasExtensions::SetAlpha(image, 0.25f);
  EXPECT_EQ(image->GetColor(), engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
  // There is nothing to compare for null; getting past this call is the check.
  Morvane::Utils::CanvasExtensions::SetAlpha(static_cast<engine::Graphic*>(nullptr), 0.5f);
}

}  // namespace
