/*
 * Drives a progress bar through its setters and reads the outcome from the label's text and the
 * bar's anchors. The fixture builds the progress node with a bar and a label as children and
 * assigns both by hand. Formatting is also tested on its own through the static FormatProgress,
 * while the tween tests step frames to see when the value moves and when it must stand still.
 */
#include "ui/ProgressBase.h"

#include <gtest/gtest.h>

#include "engine/platform/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using Morvane::Utils::ProgressBase;
using testing_support::UITestFixture;

class ProgressBaseTest : public UITestFixture {
 protected:
  ProgressBaseTest() {
    engine::Node* node = AddRect(canvasNode, "Progress", {540, 960}, {400, 40});
    progress = node->AddComponent<ProgressBase>();
    engine::Node* barNode = node->AddChild("Bar");
    bar = barNode->AddComponent<engine::Image>();
    label = node->AddChild("Label")->AddComponent<engine::Text>();
    progress->bar = bar;
    progress->text = label;
  }
  // The filled share of the bar is its right anchor, so 0.74 stands for 74 percent of the parent's
  // width.
  float BarRight() { return engine::RectTransform::Of(*bar->GetNode()).AnchorMax().x; }

  ProgressBase* progress = nullptr;
  engine::Image* bar = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(ProgressBaseTest, ShowsRoundedValueAndFraction) {
  struct Case {
    float shown;
    int min, max;
    const char* text;
    float fraction;
  };
  // The bar uses the unrounded value while the text rounds it: 7.4 in 0 to 10 fills 0.74 but reads
  // 7. Clamping affects the bar alone, so 12 still reads 12/10.
  const Case cases[] = {
      {7.4f, 0, 10, "7/10", 0.74f},
      {5.0f, 5, 5, "5/5", 0.0f},     // empty bar when min equals max, text still formatted
      {12.0f, 0, 10, "12/10", 1.0f}, // clamped
      {-3.0f, 0, 10, "-3/10", 0.0f},
      {2.5f, 0, 10, "2/10", 0.25f},  // halves round to even
  };
  for (const Case& c : cases) {
    progress->valueMin = c.min;
    progress->valueMax = c.max;
    progress->SetProgress(c.shown);
    EXPECT_EQ(label->GetText(), c.text);
    EXPECT_FLOAT_EQ(BarRight(), c.fraction);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*bar->GetNode()).AnchorMax().y, 1.0f);
  }
}

TEST_F(ProgressBaseTest, FormatUsesTheThreePlaceholders) {
  EXPECT_EQ(ProgressBase::FormatProgress("{1}..{0}..{2}", 4, 1, 9), "1..4..9");
  // Doubled braces stand for literal ones, so the outer pairs shrink to one brace each around the
  // value 4.
  EXPECT_EQ(ProgressBase::FormatProgress("{{{0}}}", 4, 1, 9), "{4}");
  EXPECT_EQ(ProgressBase::FormatProgress("{5} {x", 4, 1, 9), "{5} {x");
}

TEST_F(ProgressBaseTest, FormatItemsKeepTheirAlignmentAndFormatString) {
  struct Case {
    const char* format;
    int shown, min, max;
    const char* culture;
    const char* text;
  };
  // The number is formatted first and padded afterwards: {0,5:D3} turns 7 into 007 and then puts
  // two spaces before it. A negative width pads on the right. Hexadecimal shows the 32-bit two's
  // complement, hence eight F digits for -1.
  const Case cases[] = {
      {"{0:D3}/{2}", 7, 0, 10, "", "007/10"},
      {"{0:d2}", -7, 0, 10, "", "-07"},
      {"{0:D}", 1234, 0, 10, "", "1234"},
      {"[{0,4}|{2,-4}]", 7, 0, 10, "", "[   7|10  ]"},
      {"[{0,5:D3}]", 7, 0, 10, "", "[  007]"},
      {"[{0 , -5 :D3}]", 7, 0, 10, "", "[007  ]"},
      {"{0,1}", 1234, 0, 10, "", "1234"},  // an alignment narrower than the text does not cut it
      {"{0:X4} {0:x}", 255, 0, 10, "", "00FF ff"},
      {"{0:X}", -1, 0, 10, "", "FFFFFFFF"},
      {"{0:N0} of {2:N0}", 1234, 0, 56789, "", "1,234 of 56,789"},
      {"{0:N0} von {2:N0}", 1234, 0, 56789, "de-DE", "1.234 von 56.789"},
      {"{0:0.0}", 7, 0, 10, "de-DE", "7,0"},
      {"{1:00}-{2:00}", 7, 3, 10, "", "03-10"},
      {"{0:F1}%", 7, 0, 10, "", "7.0%"},
      // Items the bar cannot fill stay as written.
      {"{0:R}", 7, 0, 10, "", "{0:R}"},
      {"{0,x}", 7, 0, 10, "", "{0,x}"},
      {"{3}", 7, 0, 10, "", "{3}"},
      {"{0:D3", 7, 0, 10, "", "{0:D3"},
  };
  for (const Case& c : cases) {
    // The scope ends with each pass, so the separators of de-DE do not reach the next row.
    engine::CultureScope culture(engine::Culture::FromName(c.culture));
    EXPECT_EQ(ProgressBase::FormatProgress(c.format, c.shown, c.min, c.max), c.text) << c.format;
  }
}

TEST_F(ProgressBaseTest, TheLabelUsesTheFormatItemsOfTextFormat) {
  engine::CultureScope culture(engine::Culture::Invariant());
  progress->textFormat = "{0:D3}/{2}";
  progress->SetProgress(7, 0, 10);
  EXPECT_EQ(label->GetText(), "007/10");
}

TEST_F(ProgressBaseTest, DoProgressTweensForOneSecondAndSetProgressStopsIt) {
  progress->SetProgress(0, 0, 10);
  progress->DoProgress(10, 0, 10, 5.0f);  // the duration argument is not used
  // 31 frames are about 0.52 s, when the value must lie between the ends; the 40 further frames
  // bring it to about 1.18 s, past the end of the tween.
  Frames(31, 1.0f / 60.0f);
  EXPECT_GT(progress->Progress(), 1.0f);
  EXPECT_LT(progress->Progress(), 9.9f);
  Frames(40, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(progress->Progress(), 10.0f);
  EXPECT_EQ(label->GetText(), "10/10");

  progress->DoProgress(0, 0, 10, 1.0f);
  Frames(10);
  // Set while the tween towards 0 is still under way; a tween left running would pull the value
  // away from 6.
  progress->SetProgress(6, 0, 10);
  Frames(60);
  EXPECT_FLOAT_EQ(progress->Progress(), 6.0f);
}

TEST_F(ProgressBaseTest, DestroyStopsTheTweenAndDropsListeners) {
  int calls = 0;
  progress->OnChanged.Add(this, [&calls](ProgressBase*) { ++calls; });
  progress->SetProgress(0, 0, 10);
  progress->DoProgress(10, 0, 10, 1.0f);
  Frames(5);
  // Taken part way through the tween, so a tween that outlived Destroy would show as a changed
  // value.
  const float frozen = progress->Progress();
  progress->Destroy();
  Frames(60);
  EXPECT_FLOAT_EQ(progress->Progress(), frozen);
  EXPECT_EQ(progress->OnChanged.Count(), 0u);
}

TEST_F(ProgressBaseTest, WorksWithoutLabelOrBar) {
  progress->text = nullptr;
  progress->bar = nullptr;
  progress->SetProgress(std::make_tuple(3, 0, 4));
  EXPECT_FLOAT_EQ(progress->Progress(), 3.0f);
  EXPECT_EQ(progress->Value(), 3);
}

}  // namespace
