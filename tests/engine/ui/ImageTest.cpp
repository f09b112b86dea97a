/*
 * Builds images of different types and fill settings and checks the vertices of their meshes after
 * a frame. Mesh positions are relative to the centre of the rectangle, so a 200 by 100 image spans
 * -100 to 100 and -50 to 50.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::Image;
using testing_support::UITestFixture;

class ImageTest : public UITestFixture {
 protected:
  // The sprite has a border of 10 on all four sides, which matters only to the sliced test. All
  // sprites made here share the fixture's 40 by 40 texture.
  Image* MakeImage(glm::vec2 size) {
    engine::Node* node = AddRect(canvasNode, "Image", {540, 960}, size);
    auto* image = node->AddComponent<Image>();
    image->SetSprite(engine::Sprite::Create(texture, glm::vec4(10.0f)));
    return image;
  }
  // Starts from a huge value that any real vertex undercuts; an empty mesh would return that value
  // unchanged. Max mirrors this.
  glm::vec2 Min(const Image& image) {
    glm::vec2 m(1e9f);
    for (const auto& v : image.Mesh().Vertices()) m = glm::min(m, v.position);
    return m;
  }
  glm::vec2 Max(const Image& image) {
    glm::vec2 m(-1e9f);
    for (const auto& v : image.Mesh().Vertices()) m = glm::max(m, v.position);
    return m;
  }
  std::shared_ptr<engine::Texture> texture = engine::Texture::Solid(40, 40, engine::Colors::WHITE);
};

TEST_F(ImageTest, SimpleIsOneQuadAndNoSpriteIsAPlainRectangle) {
  Image* image = MakeImage({200, 100});
  Frames(1);
  EXPECT_EQ(image->Mesh().CurrentVertCount(), 4);
  image->SetSprite(nullptr);
  image->SetColor({1, 0, 0, 1});
  Frames(1);
  ASSERT_EQ(image->Mesh().CurrentVertCount(), 4);
  EXPECT_EQ(image->Mesh().Vertices()[0].color, engine::Color32(255, 0, 0, 255));
}

// Nine quads of 4 vertices make 36; without the centre, eight make 32. Vertex 2 is the inner
// corner of the first quad, so its x is -100 + 10 = -90.
TEST_F(ImageTest, SlicedDrawsNineQuadsWithFixedBorders) {
  Image* image = MakeImage({200, 100});
  image->SetType(Image::Type::SLICED);
  Frames(1);
  ASSERT_EQ(image->Mesh().CurrentVertCount(), 36);
  // Border of 10 sprite pixels at 100 pixels per unit over a reference of 100: 10 units.
  EXPECT_FLOAT_EQ(image->Mesh().Vertices()[2].position.x, -90.0f);
  image->SetFillCenter(false);
  Frames(1);
  EXPECT_EQ(image->Mesh().CurrentVertCount(), 32);
}

TEST_F(ImageTest, HorizontalAndVerticalFillCutTheQuad) {
  struct Case {
    Image::FillMethod method;
    int origin;
    glm::vec2 min, max;
  };
  // A quarter of the width is 50 and of the height 25. Origin 0 keeps the left or bottom part,
  // origin 1 the right or top.
  const Case cases[] = {
      {Image::FillMethod::HORIZONTAL, 0, {-100, -50}, {-50, 50}},
      {Image::FillMethod::HORIZONTAL, 1, {50, -50}, {100, 50}},
      {Image::FillMethod::VERTICAL, 0, {-100, -50}, {100, -25}},
      {Image::FillMethod::VERTICAL, 1, {-100, 25}, {100, 50}},
  };
  Image* image = MakeImage({200, 100});
  image->SetType(Image::Type::FILLED);
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(0.25f);
    Frames(1);
    EXPECT_EQ(Min(*image), c.min);
    EXPECT_EQ(Max(*image), c.max);
  }
}

TEST_F(ImageTest, FillWorksWithoutASprite) {
  Image* image = MakeImage({200, 100});
  image->SetSprite(nullptr);
  image->SetType(Image::Type::FILLED);
  image->SetFillMethod(Image::FillMethod::HORIZONTAL);
  image->SetFillAmount(0.5f);
  Frames(1);
  // Half of the 200 width, filled from the left edge at -100, ends at 0.
  EXPECT_EQ(Max(*image), glm::vec2(0, 50));
}

TEST_F(ImageTest, RadialFillCoversTheSweptPart) {
  Image* image = MakeImage({100, 100});
  image->SetType(Image::Type::FILLED);
  image->SetFillMethod(Image::FillMethod::RADIAL_360);
  image->SetFillAmount(0.5f);  // from the bottom, clockwise: the left half
  Frames(1);
  // The cut edge is computed from an angle, so these allow a small error, while the full fill
  // further down must match the rectangle exactly.
  EXPECT_NEAR(Min(*image).x, -50.0f, 1e-3f);
  EXPECT_NEAR(Max(*image).x, 0.0f, 1e-3f);
  EXPECT_NEAR(Max(*image).y, 50.0f, 1e-3f);
  image->SetFillAmount(0.0f);
  Frames(1);
  // A fill of 0 must give no vertices at all, not quads of zero area.
  EXPECT_EQ(image->Mesh().CurrentVertCount(), 0);
  image->SetFillAmount(1.0f);
  Frames(1);
  EXPECT_EQ(Min(*image), glm::vec2(-50, -50));
  EXPECT_EQ(Max(*image), glm::vec2(50, 50));
}

// The 40 by 40 sprite is limited by the height of 100, so it becomes 100 by 100, centred, leaving
// 50 units free on each side.
TEST_F(ImageTest, PreserveAspectFitsTheSpriteInside) {
  Image* image = MakeImage({200, 100});  // square sprite in a wide rectangle
  image->SetPreserveAspect(true);
  Frames(1);
  EXPECT_EQ(Min(*image), glm::vec2(-50, -50));
  EXPECT_EQ(Max(*image), glm::vec2(50, 50));
}

// The 80 by 20 override supplies both the texture and the native size. Setting it to null brings
// back the image's own sprite, which was kept meanwhile.
TEST_F(ImageTest, OverrideSpriteWinsAndNativeSizeUsesIt) {
  Image* image = MakeImage({200, 100});
  auto other = engine::Texture::Solid(80, 20, engine::Colors::WHITE);
  image->SetOverrideSprite(engine::Sprite::Create(other));
  EXPECT_EQ(image->MainTexture(), other);
  image->SetNativeSize();
  EXPECT_EQ(engine::RectTransform::Of(*image->GetNode()).Size(), glm::vec2(80, 20));
  image->SetOverrideSprite(nullptr);
  EXPECT_EQ(image->MainTexture(), texture);
}

}  // namespace
