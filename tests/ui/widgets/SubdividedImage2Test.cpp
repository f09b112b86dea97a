/*
 * Checks the mesh that the subdivided image builds in its different modes, along with fill,
 * padding, spacing and cell colours. Make prepares a bar with a 40 x 40 sprite, a frame rebuilds
 * the mesh, and the helpers read it back as quads of four vertices. Quad numbers follow the order
 * in which the mesh is written, so a new drawing order breaks these cases even if the picture
 * stays the same. A case that writes a public field after a rebuild marks the image dirty itself.
 */
#include "ui/widgets/SubdividedImage2.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using Mode = Morvane::Utils::SubdividedImage2::Mode;
using Morvane::Utils::SubdividedImage2;
using testing_support::UITestFixture;

class SubdividedImage2Test : public UITestFixture {
 protected:
  // A rectangle with its pivot on the left edge, so its own x runs from 0.
  SubdividedImage2* Make(glm::vec2 size, glm::vec4 border, Mode mode, int subdivide) {
    engine::Node* node = AddRect(canvasNode, "Bar", {100, 960}, size);
    engine::RectTransform::Of(*node).SetPivot({0.0f, 0.5f});
    auto* image = node->AddComponent<SubdividedImage2>();
    image->SetSprite(engine::Sprite::Create(texture, border));
    image->mode = mode;
    image->SetSubdivide(subdivide);
    return image;
  }
  static int Quads(const SubdividedImage2& image) { return image.Mesh().CurrentVertCount() / 4; }
  // Vertex 0 of a quad is its lower-left corner and vertex 2 its upper-right one, so this helper
  // and the next give the quad's extent.
  static glm::vec2 QuadMin(const SubdividedImage2& image, int q) { return image.Mesh().Vertices()[static_cast<size_t>(q * 4)].position; }
  static glm::vec2 QuadMax(const SubdividedImage2& image, int q) { return image.Mesh().Vertices()[static_cast<size_t>(q * 4 + 2)].position; }
  static float MaxX(const SubdividedImage2& image) {
    float m = -1e9f;
    for (const auto& v : image.Mesh().Vertices()) m = std::max(m, v.position.x);
    return m;
  }
  std::shared_ptr<engine::Texture> texture = engine::Texture::Solid(40, 40, engine::Colors::WHITE);
};

TEST_F(SubdividedImage2Test, TiledPanelsAndBorderSwitch) {
  SubdividedImage2* image = Make({300, 60}, glm::vec4(10.0f), Mode::TILE_HORIZONTAL, 3);
  Frames(1);
  // Each of the three panels is a nine-slice of its own. Quad 9 * p + 4 is the centre of panel p,
  // which is the index used below.
  ASSERT_EQ(Quads(*image), 27);
  // Panel 1's centre spans 110..190.
  EXPECT_EQ(QuadMin(*image, 9 + 4), glm::vec2(110, -20));
  EXPECT_EQ(QuadMax(*image, 9 + 4), glm::vec2(190, 20));
  image->m_FillBorder = false;
  image->SetVerticesDirty();
  Frames(1);
  // Without the border only the centre of each panel is left.
  EXPECT_EQ(Quads(*image), 3);
  image->mode = Mode::TILE_VERTICAL;
  image->m_FillBorder = true;
  image->SetVerticesDirty();
  Frames(1);
  EXPECT_EQ(Quads(*image), 27);
  EXPECT_FLOAT_EQ(QuadMax(*image, 4).y, -30.0f + 20.0f - 10.0f);  // first row 20 high, inner top at 10
}

TEST_F(SubdividedImage2Test, TiledFillCollapsesPanelsPastTheLimit) {
  SubdividedImage2* image = Make({300, 60}, glm::vec4(10.0f), Mode::TILE_HORIZONTAL, 3);
  image->SetFill(0.5f);
  Frames(1);
  // Half of 300 puts the limit at 150, inside the second panel (100..200) and before the third
  // (200..300). Panels past the limit keep their quads at zero width, so the quad numbers stay the
  // same as at full fill.
  EXPECT_FLOAT_EQ(MaxX(*image), 150.0f);
  // Third panel: every vertex on the limit.
  for (int q = 18; q < 27; ++q) EXPECT_FLOAT_EQ(QuadMin(*image, q).x, 150.0f);
  // Second panel's centre is cut at 150 while its texture coordinates stay whole.
  EXPECT_FLOAT_EQ(QuadMax(*image, 9 + 4).x, 150.0f);
  const glm::vec4 inner = image->activeSprite()->InnerUV();
  // Only the position was cut; the quad still ends at the sprite's inner right edge, so the
  // texture is squeezed into the shorter quad and not cropped.
  EXPECT_FLOAT_EQ(image->Mesh().Vertices()[(9 + 4) * 4 + 2].uv.x, inner.z);
}

TEST_F(SubdividedImage2Test, PadInsetsTheTiledArea) {
  SubdividedImage2* image = Make({300, 60}, glm::vec4(0.0f), Mode::TILE_HORIZONTAL, 2);
  image->SetPad({10, 20, 5, 15});
  Frames(1);
  // The pad is given as left, right, top, bottom, which leaves x from 10 to 280 and y from -15 to
  // 25. With borders of 0 the centre quads reach the edges of that area.
  EXPECT_EQ(QuadMin(*image, 4), glm::vec2(10, -30 + 15));
  EXPECT_EQ(QuadMax(*image, 9 + 4), glm::vec2(280, 30 - 5));
}

TEST_F(SubdividedImage2Test, FilledBarStopsAtTheFillLimit) {
  SubdividedImage2* image = Make({500, 60}, glm::vec4(0.0f), Mode::FILL_HORIZONTAL, 5);
  image->SetFill(0.45f);
  Frames(1);
  // Left cap, then three segments of bottom strip, centre and top strip; no right cap.
  ASSERT_EQ(Quads(*image), 1 + 3 * 3);
  EXPECT_FLOAT_EQ(QuadMax(*image, 1 + 0 * 3 + 1).x, 100.0f);
  EXPECT_FLOAT_EQ(QuadMax(*image, 1 + 1 * 3 + 1).x, 200.0f);
  EXPECT_FLOAT_EQ(QuadMin(*image, 1 + 2 * 3 + 1).x, 200.0f);
  EXPECT_FLOAT_EQ(QuadMax(*image, 1 + 2 * 3 + 1).x, 225.0f);
  EXPECT_FLOAT_EQ(MaxX(*image), 225.0f);
}

TEST_F(SubdividedImage2Test, FilledBarWithCentredPivotFillsItsWholeWidth) {
  SubdividedImage2* image = Make({500, 60}, glm::vec4(10.0f), Mode::FILL_HORIZONTAL, 5);
  engine::RectTransform::Of(*image->GetNode()).SetPivot({0.5f, 0.5f});
  Frames(1);
  // With the pivot in the middle x runs from -250 to 250. The fill has to be measured from the
  // left edge and not from x = 0, so a full bar ends at 250 and a half-filled one at 0.
  EXPECT_FLOAT_EQ(MaxX(*image), 250.0f);
  // Left cap, five segments of three quads, right cap and four corners make 21.
  EXPECT_EQ(Quads(*image), 1 + 5 * 3 + 1 + 4);
  image->SetFill(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(MaxX(*image), 0.0f);
}

TEST_F(SubdividedImage2Test, FullBarDrawsSegmentsCapsAndCorners) {
  SubdividedImage2* image = Make({500, 60}, glm::vec4(10.0f), Mode::FILL_HORIZONTAL, 5);
  image->spacing = 4.0f;
  Frames(1);
  ASSERT_EQ(Quads(*image), 1 + 5 * 3 + 1 + 4);
  // Segment 1 starts half a gap after its nominal start.
  EXPECT_FLOAT_EQ(QuadMin(*image, 1 + 3).x, 102.0f);
  // The gap of 4 is shared by its neighbours: segment 0 gives up 2 units before 100 and segment 1
  // the 2 after it. The outer end of the bar gives up nothing, as the next check shows.
  EXPECT_FLOAT_EQ(QuadMax(*image, 1).x, 98.0f);
  EXPECT_FLOAT_EQ(MaxX(*image), 500.0f);
}

TEST_F(SubdividedImage2Test, CellsTakeTheirColoursAndTheLastRepeats) {
  SubdividedImage2* image = Make({60, 400}, glm::vec4(10.0f), Mode::CELL_VERTICAL, 4);
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  image->SetColors({red, blue});
  Frames(1);
  // The bottom cap is quad 0 and the cells follow with three quads each, so the top cap is quad 1
  // + 4 * 3 = 13 and the corners start at 14.
  ASSERT_EQ(Quads(*image), 1 + 4 * 3 + 1 + 4);
  const auto& v = image->Mesh().Vertices();
  auto quadColour = [&](int q) { return v[static_cast<size_t>(q * 4)].color; };
  EXPECT_EQ(quadColour(0), engine::ToColor32(red));          // bottom cap: cell 0
  EXPECT_EQ(quadColour(1), engine::ToColor32(red));          // cell 0 left strip
  EXPECT_EQ(quadColour(1 + 3), engine::ToColor32(blue));     // cell 1
  EXPECT_EQ(quadColour(1 + 9), engine::ToColor32(blue));     // cell 3
  EXPECT_EQ(quadColour(13), engine::ToColor32(blue));        // top cap: last cell
  EXPECT_EQ(quadColour(14), engine::ToColor32(red));         // lower-left corner
  // With an empty list the image's own colour applies to the whole mesh.
  image->SetColors({});
  image->SetColor({0, 1, 0, 1});
  Frames(1);
  for (const auto& vertex : image->Mesh().Vertices()) EXPECT_EQ(vertex.color, engine::Color32(0, 255, 0, 255));
}

TEST_F(SubdividedImage2Test, ASubdivisionOfZeroOrLessDrawsLikeOneInEveryMode) {
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  for (Mode mode : {Mode::DEFAULT, Mode::TILE_HORIZONTAL, Mode::TILE_VERTICAL, Mode::FILL_HORIZONTAL, Mode::CELL_VERTICAL}) {
    SubdividedImage2* reference = Make({200, 300}, glm::vec4(10.0f), mode, 1);
    // One cell needs only the first colour, so a wrong cell index would show up as a difference in
    // vertex colour.
    reference->SetColors({red, blue});
    Frames(1);
    for (int written : {0, -1, -5}) {
      SubdividedImage2* image = Make({200, 300}, glm::vec4(10.0f), mode, 1);
      image->SetColors({red, blue});
      image->m_subdivide = written;  // the field as a scene file may set it, past the setter
      // Writing the field directly does not go through the setter, so the rebuild has to be
      // requested by hand.
      image->SetAllDirty();
      Frames(1);
      const auto& got = image->Mesh().Vertices();
      const auto& want = reference->Mesh().Vertices();
      // Has to hold before the loop, which uses one index for both lists.
      ASSERT_EQ(got.size(), want.size()) << static_cast<int>(mode) << " " << written;
      for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].position, want[i].position) << static_cast<int>(mode) << " " << written << " vertex " << i;
        EXPECT_EQ(got[i].color, want[i].color) << static_cast<int>(mode) << " " << written << " vertex " << i;
      }
      // The getter has to report the subdivision in effect, not the number written into the field.
      EXPECT_EQ(image->Subdivide(), 1);
    }
  }
}

TEST_F(SubdividedImage2Test, EveryPointHitsAndNoSpriteIsOneQuad) {
  SubdividedImage2* image = Make({100, 100}, glm::vec4(0.0f), Mode::FILL_HORIZONTAL, 3);
  // The point lies far outside the rectangle and is still accepted, so this call alone does not
  // tell whether a press was inside the image.
  EXPECT_TRUE(image->IsRaycastLocationValid({-1000, -1000}, nullptr));
  image->SetSprite(nullptr);
  Frames(1);
  // Without a sprite neither the fill mode nor the subdivision of 3 has a say in the mesh.
  EXPECT_EQ(Quads(*image), 1);
  image->SetSubdivide(-2);
  // The setter corrects the value at once, with no frame needed in between.
  EXPECT_EQ(image->Subdivide(), 1);
}

}  // namespace
