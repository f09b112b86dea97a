#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/sprites/SpriteCanvas.h"

namespace {

using content::SpriteCanvas;

// Edges are anti-aliased over one pixel: inside is solid, outside untouched, the boundary
// pixel partly covered.
TEST(SpriteCanvasTest, FillCoversInsideSolidlyAndBlendsTheEdge) {
  SpriteCanvas c(16, 16);
  c.Fill(SpriteCanvas::Circle({8.0f, 8.0f}, 4.2f), engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(c.Pixel(8, 8).a, 1.0f);
  EXPECT_FLOAT_EQ(c.Pixel(0, 0).a, 0.0f);
  // The pixel centre (12.5, 7.5) lies a third of a pixel outside the radius.
  float edge = c.Pixel(12, 7).a;
  EXPECT_GT(edge, 0.0f);
  EXPECT_LT(edge, 1.0f);
  EXPECT_NEAR(c.Pixel(8, 8).r, 1.0f, 1e-5f);
}

TEST(SpriteCanvasTest, ShapesReportSignedDistances) {
  struct Case {
    const char* name;
    SpriteCanvas::Distance shape;
    glm::vec2 point;
    float expected;
  };
  const std::vector<Case> cases = {
      {"circle centre", SpriteCanvas::Circle({0, 0}, 2), {0, 0}, -2.0f},
      {"circle outside", SpriteCanvas::Circle({0, 0}, 2), {5, 0}, 3.0f},
      {"box side", SpriteCanvas::RoundedBox({0, 0}, {3, 1}, 0), {0, 4}, 3.0f},
      {"rounded corner", SpriteCanvas::RoundedBox({0, 0}, {2, 2}, 1), {2, 2}, std::sqrt(2.0f) - 1.0f},
      {"capsule middle", SpriteCanvas::Capsule({0, 0}, {10, 0}, 2), {5, 3}, 2.0f},
      {"ring centre line", SpriteCanvas::Ring({0, 0}, 5, 2), {5, 0}, -1.0f},
      {"triangle inside", SpriteCanvas::Polygon({{0, 0}, {4, 0}, {0, 4}}), {1, 1}, -1.0f},
      {"triangle outside", SpriteCanvas::Polygon({{0, 0}, {4, 0}, {0, 4}}), {-2, 1}, 2.0f},
      {"subtract hole", SpriteCanvas::Subtract(SpriteCanvas::Circle({0, 0}, 4), SpriteCanvas::Circle({0, 0}, 2)), {0, 0}, 2.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.shape(c.point), c.expected, 1e-4f) << c.name;
}

TEST(SpriteCanvasTest, PixelsRoundTripAndFlipForImageFiles) {
  SpriteCanvas c(2, 2);
  c.BlendPixel(0, 0, engine::Color(1, 0, 0, 1));    // bottom left
  c.BlendPixel(1, 1, engine::Color(0, 0, 1, 0.5f));  // top right, half transparent
  std::vector<uint8_t> bottomUp = c.ToRGBA8();
  EXPECT_EQ(bottomUp[0], 255);
  EXPECT_EQ(bottomUp[3], 255);
  SpriteCanvas back = SpriteCanvas::FromRGBA8(2, 2, bottomUp);
  EXPECT_NEAR(back.Pixel(1, 1).b, 1.0f, 0.01f);
  EXPECT_NEAR(back.Pixel(1, 1).a, 0.5f, 0.01f);
  std::vector<uint8_t> topDown = c.ToRGBA8TopDown();
  // The first row of an image file is the top row: the red pixel ends up in the last row.
  EXPECT_EQ(topDown[2 * 4 + 0], 255);
  EXPECT_EQ(topDown[1 * 4 + 2], 255);
  // A buffer of the wrong size gives a blank canvas rather than reading past its end.
  EXPECT_FLOAT_EQ(SpriteCanvas::FromRGBA8(4, 4, bottomUp).Pixel(0, 0).a, 0.0f);
}

}  // namespace
