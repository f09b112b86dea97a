#include <gtest/gtest.h>

#include <vector>

#include "content/ui/SdfCanvas.h"

namespace {

using content::SdfCanvas;
namespace sdf = content::sdf;

// Edges are anti-aliased over one pixel: inside is solid, outside untouched, the boundary
// pixel partly covered.
TEST(SdfCanvasTest, FillCoversInsideSolidlyAndBlendsTheEdge) {
  SdfCanvas c(16, 16);
  c.Fill(sdf::Circle({8.0f, 8.0f}, 4.2f), engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(c.Pixel(8, 8).a, 1.0f);
  EXPECT_FLOAT_EQ(c.Pixel(0, 0).a, 0.0f);
  // The pixel centre (12.5, 7.5) lies a third of a pixel outside the radius.
  float edge = c.Pixel(12, 7).a;
  EXPECT_GT(edge, 0.0f);
  EXPECT_LT(edge, 1.0f);
  EXPECT_NEAR(c.Pixel(8, 8).r, 1.0f, 1e-5f);
}

TEST(SdfCanvasTest, PixelsRoundTripAndFlipForImageFiles) {
  SdfCanvas c(2, 2);
  c.BlendPixel(0, 0, engine::Color(1, 0, 0, 1));    // bottom left
  c.BlendPixel(1, 1, engine::Color(0, 0, 1, 0.5f));  // top right, half transparent
  c.BlendPixel(2, 0, engine::Color(0, 1, 0, 1));    // outside: ignored
  std::vector<uint8_t> bottomUp = c.ToRGBA8();
  EXPECT_EQ(bottomUp[0], 255);
  EXPECT_EQ(bottomUp[3], 255);
  SdfCanvas back = SdfCanvas::FromRGBA8(2, 2, bottomUp);
  EXPECT_NEAR(back.Pixel(1, 1).b, 1.0f, 0.01f);
  EXPECT_NEAR(back.Pixel(1, 1).a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(back.Pixel(1, 0).a, 0.0f);
  std::vector<uint8_t> topDown = c.ToRGBA8TopDown();
  // The first row of an image file is the top row: the red pixel ends up in the last row.
  EXPECT_EQ(topDown[2 * 4 + 0], 255);
  EXPECT_EQ(topDown[1 * 4 + 2], 255);
  // A buffer of the wrong size gives a blank canvas rather than reading past its end.
  EXPECT_FLOAT_EQ(SdfCanvas::FromRGBA8(4, 4, bottomUp).Pixel(0, 0).a, 0.0f);
}

// A glow covers its shape fully and fades to nothing over `blur` pixels outside it.
TEST(SdfCanvasTest, GlowIsSolidInsideAndFadesOutsideTheOutline) {
  SdfCanvas c(32, 1);
  c.Glow(sdf::Box({4, 0.5f}, {4, 4}), engine::Color(1, 1, 1, 1), 10.0f);
  EXPECT_FLOAT_EQ(c.Pixel(3, 0).a, 1.0f);
  float previous = 1.0f;
  for (int x = 8; x <= 17; ++x) {  // pixel centres 0.5 .. 9.5 pixels outside the box
    const float a = c.Pixel(x, 0).a;
    EXPECT_GT(a, 0.0f) << x;
    EXPECT_LT(a, previous) << x;
    previous = a;
  }
  EXPECT_FLOAT_EQ(c.Pixel(18, 0).a, 0.0f);
}

TEST(SdfCanvasTest, BlitPaintsOverAtItsOriginAndDropsWhatFallsOutside) {
  SdfCanvas stamp(2, 2);
  stamp.Fill(sdf::Box({1, 1}, {2, 2}), engine::Color(0, 0, 1, 0.5f));
  stamp.BlendPixel(0, 0, engine::Color(0, 1, 0, 1));
  SdfCanvas c(3, 3);
  c.Fill(sdf::Box({1.5f, 1.5f}, {2, 2}), engine::Color(1, 0, 0, 1));
  c.Blit(stamp, {2, -1});  // only the stamp's top-left pixel lands, at (2, 0)
  EXPECT_EQ(c.Pixel(2, 0), engine::Color(0.5f, 0, 0.5f, 1)) << "half blue over red";
  EXPECT_EQ(c.Pixel(1, 0), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(c.Pixel(2, 1), engine::Color(1, 0, 0, 1));
  SdfCanvas empty(3, 3);
  empty.Blit(stamp, {0, 0});
  EXPECT_EQ(empty.Pixel(0, 0), engine::Color(0, 1, 0, 1));
  EXPECT_NEAR(empty.Pixel(1, 1).a, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(empty.Pixel(2, 2).a, 0.0f);
}

}  // namespace
