/*
 * Checks the built-in regular and bold fonts against tables of expected pixel sizes, reads glyph
 * pixels back from the atlas, and tries to load damaged font files. Measuring and drawing are
 * compared with each other as well, since text laid out with one advance and drawn with another
 * would drift.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Font;
using testing_support::EngineFixture;

class FontTest : public EngineFixture {};

// Whole-pixel metrics of DejaVu Sans as the interface was laid out with them; 131 px rounds the
// line height and 195 px the ascender across a pixel boundary.
struct MetricsCase {
  bool bold;
  int pixelSize;
  float lineHeight, ascender;
  float advanceW, advanceI, advanceSpace, advance7;
};

// Comparisons are exact, because a metric off by one pixel would shift existing layouts. The row
// for regular 40 px reads: line height 47, ascender 38, then advances of 40 for W, 11 for i, 13
// for a space and 25 for 7.
TEST_F(FontTest, MetricsAreTheWholePixelsTheLayoutsWereMadeWith) {
  const MetricsCase cases[] = {
      {false, 9, 10, 9, 9, 3, 3, 6},         {false, 13, 15, 13, 13, 4, 4, 8},
      {false, 20, 23, 19, 20, 6, 6, 13},     {false, 40, 47, 38, 40, 11, 13, 25},
      {false, 131, 153, 122, 130, 36, 42, 83}, {false, 195, 227, 181, 193, 54, 62, 124},
      {true, 9, 10, 9, 10, 3, 3, 6},         {true, 13, 15, 13, 14, 4, 5, 9},
      {true, 20, 23, 19, 22, 7, 7, 14},      {true, 40, 47, 38, 44, 14, 14, 28},
      {true, 131, 153, 122, 145, 45, 46, 91}, {true, 195, 227, 181, 215, 67, 68, 136},
  };
  for (const MetricsCase& c : cases) {
    SCOPED_TRACE((c.bold ? "bold " : "regular ") + std::to_string(c.pixelSize) + " px");
    Font& font = *Font::Default(c.bold);
    EXPECT_EQ(font.LineHeight(c.pixelSize), c.lineHeight);
    EXPECT_EQ(font.Ascender(c.pixelSize), c.ascender);
    EXPECT_EQ(font.Advance('W', c.pixelSize), c.advanceW);
    EXPECT_EQ(font.Advance('i', c.pixelSize), c.advanceI);
    EXPECT_EQ(font.Advance(' ', c.pixelSize), c.advanceSpace);
    EXPECT_EQ(font.Advance('7', c.pixelSize), c.advance7);
    // Drawing advances the pen exactly as measuring said it would.
    EXPECT_EQ(font.Glyph('W', c.pixelSize).advance, c.advanceW);
    EXPECT_EQ(font.Glyph(' ', c.pixelSize).advance, c.advanceSpace);
  }
}

// The box of a 'g' (it has a descender) next to the hinted box the interface was drawn with;
// unhinted outlines may spill one antialiased row or column further.
struct GlyphCase {
  bool bold;
  int pixelSize;
  // Left and top are measured from the pen position on the baseline, with top counted upward.
  // Regular at 40 px has top 23 and height 31, so the box reaches 23 - 31 = -8, eight pixels below
  // the baseline.
  int left, top, width, height;
};

TEST_F(FontTest, GlyphBitmapHoldsTheWholeAntialiasedOutline) {
  const GlyphCase cases[] = {
      {false, 13, 0, 7, 8, 10}, {false, 20, 1, 11, 10, 15}, {false, 40, 2, 23, 20, 31},
      {true, 13, 0, 7, 9, 10},  {true, 20, 0, 11, 13, 15},  {true, 40, 1, 23, 25, 32},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE((c.bold ? "bold " : "regular ") + std::to_string(c.pixelSize) + " px");
    Font& font = *Font::Default(c.bold);
    const engine::GlyphInfo g = font.Glyph('g', c.pixelSize);
    const int left = static_cast<int>(g.bearing.x), top = static_cast<int>(g.bearing.y);
    const int width = static_cast<int>(g.size.x), height = static_cast<int>(g.size.y);
    EXPECT_NEAR(left, c.left, 1);
    EXPECT_NEAR(top, c.top, 1);
    EXPECT_NEAR(width, c.width, 1);
    // Top and height may each be off by one, which could add up to two at the lower edge; this
    // holds that edge to one pixel as well.
    EXPECT_NEAR(top - height, c.top - c.height, 1) << "descender";

    const auto atlas = font.Atlas(c.pixelSize);
    // The uv holds two opposite corners as fractions of the atlas. Multiplying back can land just
    // under a whole number, so the result is rounded; a plain cast could drop a pixel.
    const int x0 = static_cast<int>(std::lround(g.uv.x * atlas->Width()));
    const int y0 = static_cast<int>(std::lround(g.uv.y * atlas->Height()));
    // These stop the test on a mismatch, because the loop below would otherwise scan pixels that
    // are not exactly the glyph's box.
    ASSERT_EQ(std::lround(g.uv.z * atlas->Width()) - x0, width);
    ASSERT_EQ(std::lround(g.uv.w * atlas->Height()) - y0, height);
    float bottomRow = 0, topRow = 0, leftColumn = 0, rightColumn = 0;
    bool partial = false, solid = false;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const float a = atlas->GetPixel(x0 + x, y0 + y).a;
        if (y == 0) bottomRow = std::max(bottomRow, a);
        if (y == height - 1) topRow = std::max(topRow, a);
        if (x == 0) leftColumn = std::max(leftColumn, a);
        if (x == width - 1) rightColumn = std::max(rightColumn, a);
        partial |= a > 0.1f && a < 0.9f;
        solid |= a > 0.99f;
      }
    }
    // The outline reaches every edge of its box: nothing is cut off, no empty margin is drawn.
    EXPECT_GT(bottomRow, 0.0f);
    EXPECT_GT(topRow, 0.0f);
    EXPECT_GT(leftColumn, 0.0f);
    EXPECT_GT(rightColumn, 0.0f);
    EXPECT_TRUE(partial) << "edges are antialiased";
    EXPECT_TRUE(solid) << "stems are fully covered";
  }
}

// 0x10FFFD is a private-use code point that the font has no glyph for. The box drawn instead must
// have a size and an advance, and measuring must report the same advance.
TEST_F(FontTest, CodePointOutsideTheFontDrawsTheMissingGlyphBox) {
  Font& font = *Font::Default(false);
  const engine::GlyphInfo missing = font.Glyph(0x10FFFD, 40);
  EXPECT_GT(missing.size.x, 0.0f);
  EXPECT_GT(missing.advance, 0.0f);
  EXPECT_EQ(font.Advance(0x10FFFD, 40), missing.advance);
}

TEST_F(FontTest, UnreadableFontFileIsReportedByName) {
  const std::string font = testing_support::ReadFile(*engine::Resources::Find("Fonts/DejaVuSans.ttf"));
  // Guarantees that cutting the file to 4096 bytes really removes something.
  ASSERT_GT(font.size(), 4096u);
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", "/nonexistent/Missing.ttf"},
      {"empty", dataDir.Write("Empty.ttf", "").string()},
      {"not a font", dataDir.Write("Notes.ttf", "plain text, long enough to pass for a header").string()},
      {"truncated", dataDir.Write("Truncated.ttf", font.substr(0, 4096)).string()},
      {"directory cut short", dataDir.Write("Directory.ttf", font.substr(0, 40)).string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing first ties the message found below to this case.
    log.Clear();
    EXPECT_EQ(Font::Load(c.path), nullptr);
    EXPECT_TRUE(log.Has("Font file cannot be read: " + c.path));
  }
  // The complete bytes, written to the same directory as the damaged copies, do load, so the
  // failures above come from the contents and not from the location.
  EXPECT_NE(Font::Load(dataDir.Write("Whole.ttf", font).string()), nullptr);
}

}  // namespace
