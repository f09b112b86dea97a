#include "ui/widgets/SubdividedImage.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using Morvane::Utils::SubdividedImage;
using testing_support::UITestFixture;

// A texture whose pixels cannot be read back, like a render target.
class UnreadableTexture : public engine::Texture {
 public:
  UnreadableTexture() : engine::Texture(4, 4, engine::TextureFormat::RGBA8, "Packed") {}
  bool IsRenderTexture() const override { return true; }
};

class SubdividedImageTest : public UITestFixture {
 protected:
  SubdividedImage* Make(glm::vec2 size, glm::vec4 border = glm::vec4(10.0f)) {
    engine::Node* node = AddRect(canvasNode, "Panels", {540, 960}, size);
    auto* image = node->AddComponent<SubdividedImage>();
    image->SetSprite(engine::Sprite::Create(texture, border));
    return image;
  }
  static int Quads(const SubdividedImage& image) { return image.Mesh().CurrentVertCount() / 4; }
  std::shared_ptr<engine::Texture> texture = engine::Texture::Solid(40, 40, engine::Colors::WHITE);
};

TEST_F(SubdividedImageTest, EveryCellIsAFullNineSlice) {
  SubdividedImage* image = Make({200, 50});
  image->SetSubdivideX(2);
  Frames(1);
  ASSERT_EQ(Quads(*image), 18);
  EXPECT_EQ(image->Mesh().CurrentIndexCount(), 18 * 6);
  // First nine quads fill the left cell (-100..0), the next nine the right one (0..100).
  const auto& v = image->Mesh().Vertices();
  for (int q = 0; q < 18; ++q) {
    for (int k = 0; k < 4; ++k) {
      const float x = v[static_cast<size_t>(q * 4 + k)].position.x;
      if (q < 9) {
        EXPECT_TRUE(x >= -100.0f && x <= 0.0f) << q;
      } else {
        EXPECT_TRUE(x >= 0.0f && x <= 100.0f) << q;
      }
    }
  }
  // The second cell's left border line sits 10 units inside it.
  EXPECT_FLOAT_EQ(v[9 * 4 + 2].position.x, 10.0f);
  image->m_FillCenter = false;
  image->SetVerticesDirty();
  Frames(1);
  EXPECT_EQ(Quads(*image), 16);
}

// Each of the nine parts samples its own part of the sprite: corners the corners, edges the
// edges, the centre the middle (borders differ on every side so a swapped axis shows).
TEST_F(SubdividedImageTest, EachPartSamplesItsPartOfTheSprite) {
  SubdividedImage* image = Make({200, 100}, glm::vec4(4, 8, 12, 16));  // 40 x 40 texture
  Frames(1);
  ASSERT_EQ(Quads(*image), 9);
  struct Case {
    int quad;  // column (left to right) * 3 + row (bottom to top)
    glm::vec2 uvMin, uvMax;
  };
  const Case cases[] = {
      {0, {0.0f, 0.0f}, {0.1f, 0.2f}},  // lower-left corner
      {4, {0.1f, 0.2f}, {0.7f, 0.6f}},  // centre
      {5, {0.1f, 0.6f}, {0.7f, 1.0f}},  // top edge
      {7, {0.7f, 0.2f}, {1.0f, 0.6f}},  // right edge
  };
  const auto& v = image->Mesh().Vertices();
  for (const Case& c : cases) {
    const glm::vec2 lo = v[static_cast<size_t>(c.quad * 4)].uv, hi = v[static_cast<size_t>(c.quad * 4 + 2)].uv;
    EXPECT_NEAR(lo.x, c.uvMin.x, 1e-5f) << c.quad;
    EXPECT_NEAR(lo.y, c.uvMin.y, 1e-5f) << c.quad;
    EXPECT_NEAR(hi.x, c.uvMax.x, 1e-5f) << c.quad;
    EXPECT_NEAR(hi.y, c.uvMax.y, 1e-5f) << c.quad;
  }
}

TEST_F(SubdividedImageTest, QuadVertexOrderAndTriangles) {
  SubdividedImage* image = Make({100, 100}, glm::vec4(0.0f));
  Frames(1);
  const auto& v = image->Mesh().Vertices();
  // The first quad is the lower-left corner part; borders of 0 make it empty at (-50, -50).
  EXPECT_EQ(v[0].position, glm::vec2(-50, -50));
  const auto& idx = image->Mesh().Indices();
  EXPECT_EQ(std::vector<int>(idx.begin(), idx.begin() + 6), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  // The centre part (i = 1, j = 1) is quad 4: min (-50, -50), max (50, 50).
  EXPECT_EQ(v[16].position, glm::vec2(-50, -50));
  EXPECT_EQ(v[17].position, glm::vec2(-50, 50));
  EXPECT_EQ(v[18].position, glm::vec2(50, 50));
  EXPECT_EQ(v[19].position, glm::vec2(50, -50));
}

TEST_F(SubdividedImageTest, WithoutSpriteItIsOneQuadInItsColour) {
  SubdividedImage* image = Make({100, 100});
  image->SetSprite(nullptr);
  image->SetColor({0, 1, 0, 1});
  Frames(1);
  ASSERT_EQ(Quads(*image), 1);
  EXPECT_EQ(image->Mesh().Vertices()[0].color, engine::Color32(0, 255, 0, 255));
}

TEST_F(SubdividedImageTest, WideBordersShrinkUntilTheyMeet) {
  SubdividedImage* image = Make({60, 100}, glm::vec4(40.0f, 10.0f, 40.0f, 10.0f));
  Frames(1);
  const auto& v = image->Mesh().Vertices();
  // Quad 0 spans slice lines 0..1 on x, quad 3 (i = 1) spans lines 1..2: both at -30 + 30 = 0.
  EXPECT_FLOAT_EQ(v[2].position.x, 0.0f);
  EXPECT_FLOAT_EQ(v[3 * 4 + 0].position.x, 0.0f);
  EXPECT_FLOAT_EQ(v[3 * 4 + 2].position.x, 0.0f);
}

TEST_F(SubdividedImageTest, SubdivisionBelowOneBecomesOne) {
  SubdividedImage* image = Make({100, 100});
  image->SetSubdivideY(0);
  EXPECT_EQ(image->SubdivideY(), 1);
  image->m_subdivideX = -3;  // as an editor could leave it
  image->SetVerticesDirty();
  Frames(1);
  EXPECT_EQ(image->SubdivideX(), 1);
  EXPECT_EQ(Quads(*image), 9);
}

TEST_F(SubdividedImageTest, LayoutSizesComeFromTheBorders) {
  SubdividedImage* image = Make({100, 100}, glm::vec4(10.0f, 5.0f, 20.0f, 15.0f));
  EXPECT_FLOAT_EQ(image->PreferredWidth(), 30.0f);
  EXPECT_FLOAT_EQ(image->PreferredHeight(), 20.0f);
  EXPECT_FLOAT_EQ(image->MinWidth(), 0.0f);
  EXPECT_FLOAT_EQ(image->FlexibleHeight(), -1.0f);
  canvas->referencePixelsPerUnit = 50.0f;  // sprite pixels per unit 100 over 50: 2
  EXPECT_FLOAT_EQ(image->PreferredWidth(), 15.0f);
  image->SetSprite(nullptr);
  EXPECT_FLOAT_EQ(image->PreferredWidth(), 0.0f);
}

TEST_F(SubdividedImageTest, ThresholdsDecideWithoutTheTexture) {
  SubdividedImage* image = Make({100, 100});
  image->SetSprite(engine::Sprite::Create(std::make_shared<UnreadableTexture>()));
  image->SetAlphaHitTestMinimumThreshold(0.0f);
  EXPECT_TRUE(image->IsRaycastLocationValid({540, 960}, nullptr));
  image->SetAlphaHitTestMinimumThreshold(1.5f);
  EXPECT_FALSE(image->IsRaycastLocationValid({540, 960}, nullptr));
  EXPECT_TRUE(log.Of(engine::LogLevel::ERROR).empty());
}

TEST_F(SubdividedImageTest, UnreadableTextureLogsAndCountsAsHit) {
  SubdividedImage* image = Make({100, 100});
  image->SetSprite(engine::Sprite::Create(std::make_shared<UnreadableTexture>()));
  image->SetAlphaHitTestMinimumThreshold(0.5f);
  EXPECT_TRUE(image->IsRaycastLocationValid({540, 960}, nullptr));
  ASSERT_EQ(log.Of(engine::LogLevel::ERROR).size(), 1u);
  const std::string line = log.Of(engine::LogLevel::ERROR)[0];
  EXPECT_EQ(line.rfind("Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. ", 0), 0u);
  EXPECT_NE(line.find(" Also make sure to disable sprite packing for this sprite."), std::string::npos);
}

TEST_F(SubdividedImageTest, AlphaHitTestReadsTheSpriteThroughTheNineSlice) {
  // 40 x 40 sprite: opaque except a transparent 10-pixel band at the right edge.
  std::vector<uint8_t> pixels(40 * 40 * 4, 255);
  for (int y = 0; y < 40; ++y) {
    for (int x = 30; x < 40; ++x) pixels[static_cast<size_t>((y * 40 + x) * 4 + 3)] = 0;
  }
  SubdividedImage* image = Make({200, 100});
  image->SetSprite(engine::Sprite::Create(engine::Texture::FromPixels(40, 40, pixels), glm::vec4(10.0f)));
  image->SetAlphaHitTestMinimumThreshold(0.5f);
  // Rectangle spans x 440..640 on screen; the right border (last 10 units) maps onto the band.
  EXPECT_TRUE(image->IsRaycastLocationValid({450, 960}, nullptr));
  EXPECT_TRUE(image->IsRaycastLocationValid({600, 960}, nullptr));
  EXPECT_FALSE(image->IsRaycastLocationValid({635, 960}, nullptr));
  // Middle of the rectangle maps into the sprite's centre span.
  const glm::vec2 mapped = image->MapCoordinate({100, 50}, engine::Rect(-100, -50, 200, 100));
  EXPECT_FLOAT_EQ(mapped.x, 20.0f);
  EXPECT_FLOAT_EQ(mapped.y, 20.0f);
}

TEST_F(SubdividedImageTest, NativeSizeUsesTheSpritePixels) {
  SubdividedImage* image = Make({10, 10});
  image->SetNativeSize();
  EXPECT_EQ(engine::RectTransform::Of(*image->GetNode()).Size(), glm::vec2(40, 40));
}

}  // namespace
