// Warming a text lays it out before it is shown: a hidden label or a counter that reaches a new
// size while the game runs must then draw without an allocation.

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/HeapUsage.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::Text;
using testing_support::UITestFixture;

class TextWarmTest : public UITestFixture {
 protected:
  // Font sizes are global to the process, so every label here takes a size of its own that no
  // other test draws: a size drawn before has its glyphs already.
  Text* MakeLabel(const char* content, glm::vec2 size, int fontSize, Text::Effect effect = Text::Effect::SHADOW) {
    engine::Node* node = AddRect(canvasNode, "Label", {540, 960}, size);
    auto* text = node->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetBold(true);
    text->SetText(content);
    text->wrap = false;
    text->effect = effect;
    return text;
  }
  // A counter in a narrow box: a longer number shrinks it a size or more every few digits.
  Text* MakeCounter(const char* content, int fontSize, float width = 150.0f) {
    Text* text = MakeLabel(content, {width, 80}, fontSize);
    text->bestFit = true;
    text->minSize = fontSize / 4;
    return text;
  }

  // Allocations made by laying out and collecting the canvases once.
  static long long AllocationsOfACanvasUpdate() {
    const long long before = engine::HeapUsage::Allocations().value_or(0);
    engine::UISystem::Get()->UpdateCanvases();
    return engine::HeapUsage::Allocations().value_or(0) - before;
  }

  // Shows `hidden` in place of `shown`, so that the canvas draws as many graphics as before, and
  // returns the allocations of the canvas update that first draws it.
  long long AllocationsOfShowing(Text* hidden, Text* shown) {
    shown->GetNode()->SetActive(false);
    hidden->GetNode()->SetActive(true);
    return AllocationsOfACanvasUpdate();
  }
};

TEST_F(TextWarmTest, AHiddenLabelWarmedBeforeShowsWithoutAllocating) {
  if (!engine::HeapUsage::Counted()) GTEST_SKIP() << "this build does not count allocations (sanitizer)";
  const struct {
    const char* name;
    Text::Effect effect;
    int coldSize, warmSize;
  } cases[] = {{"plain", Text::Effect::NONE, 61, 62}, {"shadow", Text::Effect::SHADOW, 63, 64}, {"outline", Text::Effect::OUTLINE, 65, 66}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Text* shown = MakeLabel("x", {600, 120}, 20, c.effect);
    Text* cold = MakeLabel("NEAR MISS!", {600, 120}, c.coldSize, c.effect);
    Text* warm = MakeLabel("NEAR MISS!", {600, 120}, c.warmSize, c.effect);
    cold->GetNode()->SetActive(false);
    warm->GetNode()->SetActive(false);
    Frames(2);
    warm->Warm();
    EXPECT_EQ(AllocationsOfShowing(warm, shown), 0);
    EXPECT_EQ(warm->ResolvedFontSize(), c.warmSize);
    EXPECT_EQ(warm->Mesh().CurrentVertCount(), static_cast<int>(c.effect == Text::Effect::NONE ? 1 : c.effect == Text::Effect::SHADOW ? 2 : 5) * 9 * 4);
    // The same label not warmed rasterises its glyphs as it shows: the fixture sees the fault.
    EXPECT_GT(AllocationsOfShowing(cold, warm), 0);
    for (Text* t : {shown, cold, warm}) t->GetNode()->SetActive(false);
  }
}

TEST_F(TextWarmTest, ACounterWarmedForItsDigitsShowsAnyNumberWithoutAllocating) {
  if (!engine::HeapUsage::Counted()) GTEST_SKIP() << "this build does not count allocations (sanitizer)";
  const char* const numbers[] = {"7", "42", "305", "9999", "10000", "123456", "7654321", "12345678", "987654321", "2147483647"};
  Text* warm = MakeCounter("0", 71);
  // Another width, so that it shrinks to other sizes.
  Text* cold = MakeCounter("0", 73, 190.0f);
  cold->GetNode()->SetActive(false);
  Frames(2);
  warm->WarmNumbers(10);
  int smallest = warm->FontSize();
  for (const char* number : numbers) {
    SCOPED_TRACE(number);
    warm->SetText(number);
    EXPECT_EQ(AllocationsOfACanvasUpdate(), 0);
    smallest = std::min(smallest, warm->ResolvedFontSize());
  }
  EXPECT_LT(smallest, 40) << "the longer numbers shrank the counter";

  // Not warmed, the counter reaches sizes it never drew as the number grows.
  warm->GetNode()->SetActive(false);
  cold->GetNode()->SetActive(true);
  Frames(1);
  long long coldAllocations = 0;
  for (const char* number : numbers) {
    cold->SetText(number);
    coldAllocations += AllocationsOfACanvasUpdate();
  }
  EXPECT_GT(coldAllocations, 0);
}

TEST_F(TextWarmTest, WarmingForASampleLeavesTheTextAsItWas) {
  Text* text = MakeCounter("1234", 75);
  Frames(1);
  const int size = text->ResolvedFontSize();
  const int vertices = text->Mesh().CurrentVertCount();
  const float width = text->PreferredWidth();
  text->WarmNumbers(10);
  EXPECT_EQ(text->GetText(), "1234");
  EXPECT_EQ(text->ResolvedFontSize(), size);
  EXPECT_EQ(text->Mesh().CurrentVertCount(), vertices);
  EXPECT_EQ(text->PreferredWidth(), width);
  // What was measured for a sample is never taken for a text set later.
  text->SetText("1234567890");
  Text* fresh = MakeCounter("1234567890", 75);
  EXPECT_EQ(text->PreferredWidth(), fresh->PreferredWidth());
  Frames(1);
  EXPECT_EQ(text->ResolvedFontSize(), fresh->ResolvedFontSize());
}

// WarmNumbers takes a row of zeros for every number of its length.
TEST(FontDigitsTest, EveryDigitHasOneAdvanceInBothFonts) {
  for (bool bold : {false, true}) {
    const auto font = engine::Font::Default(bold);
    ASSERT_TRUE(font);
    for (int px : {9, 15, 24, 36, 60, 144}) {
      SCOPED_TRACE(testing::Message() << (bold ? "bold " : "regular ") << px << " px");
      for (uint32_t digit = '1'; digit <= '9'; ++digit) EXPECT_EQ(font->Advance(digit, px), font->Advance('0', px));
    }
  }
}

}  // namespace
