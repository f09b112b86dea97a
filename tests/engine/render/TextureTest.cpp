/*
 * Exercises the pixel store behind textures and what is built on it: sprite texture coordinates,
 * quad and triangle lists, and copies on the GPU. A texture holds its pixels on the CPU, either
 * given at once or produced by a function on first use, and a blit uploads them to the GPU when no
 * copy is there. The GPU tests therefore blit into a small render target and read a pixel back.
 * The draw list tests need no graphics context, since they look just at the recorded commands,
 * vertices and indices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_testing::Near;

namespace {

class TextureTest : public testing_support::EngineFixture {};

TEST_F(TextureTest, PixelsAreReadableBottomRowFirst) {
  std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255,   // bottom row: red, green
                                 0, 0, 255, 255, 255, 255, 255, 0};  // top row: blue, clear white
  auto t = Texture::FromPixels(2, 2, pixels);
  EXPECT_EQ(t->GetPixel(0, 0), Colors::RED);
  EXPECT_EQ(t->GetPixel(1, 0), Colors::GREEN);
  EXPECT_EQ(t->GetPixel(0, 1), Colors::BLUE);
  EXPECT_EQ(t->GetPixel(5, 5), Color(1, 1, 1, 0)) << "coordinates clamp";
  t->SetPixel(0, 0, Colors::WHITE);
  // Both coordinates are out of range. Clamped, they would mean pixel (0, 1), so the white just
  // written at (0, 0) has to survive.
  t->SetPixel(-1, 9, Colors::BLACK);
  EXPECT_EQ(t->GetPixel(0, 0), Colors::WHITE);
}

TEST_F(TextureTest, WrongPixelCountWarnsAndKeepsTexture) {
  // RGBA8 takes four bytes a pixel, so 2x2 needs 16 bytes. The three given are dropped as a whole,
  // not copied as far as they go, and the texture keeps its size with clear pixels.
  auto t = Texture::FromPixels(2, 2, {1, 2, 3}, TextureFormat::RGBA8, "Broken");
  EXPECT_EQ(t->Width(), 2);
  EXPECT_EQ(t->GetPixel(0, 0), Colors::CLEAR);
  EXPECT_TRUE(log.Has("Texture Broken: 3 bytes of pixels for 2x2 (expected 16); pixels left unchanged"));
  // ALPHA8 takes one byte a pixel, which reads back as white with that byte as its alpha: 255
  // gives opaque white and 0 gives clear white.
  auto alpha = Texture::FromPixels(2, 1, {0, 255}, TextureFormat::ALPHA8);
  EXPECT_EQ(alpha->GetPixel(1, 0), Colors::WHITE);
  EXPECT_EQ(alpha->GetPixel(0, 0), Color(1, 1, 1, 0));
}

// Whatever first needs the pixels draws them, once; a drawing of the wrong size warns as
// FromPixels does and leaves the texture blank.
TEST_F(TextureTest, DeferredPixelsAreDrawnOnceByWhateverNeedsThemFirst) {
  // The first use gets a const texture, so drawing the pixels late has to work through const
  // methods as well.
  struct Case {
    const char* name;
    std::function<void(const Texture&)> firstUse;
  };
  const std::vector<Case> cases = {
      {"reading the pixels", [](const Texture& t) { EXPECT_EQ(t.Pixels().size(), 8u); }},
      {"reading one pixel", [](const Texture& t) { EXPECT_EQ(t.GetPixel(1, 0), Colors::GREEN); }},
      {"making them", [](const Texture& t) { EXPECT_TRUE(t.MakePixels()); }},
  };
  for (const Case& c : cases) {
    int draws = 0;
    // The function counts its runs through a reference, so the counter is declared before the
    // texture and outlives it.
    auto t = Texture::Deferred(2, 1, [&draws] {
      ++draws;
      return std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255};
    });
    EXPECT_FALSE(t->HasPixels()) << c.name;
    EXPECT_EQ(draws, 0) << c.name;
    c.firstUse(*t);
    EXPECT_TRUE(t->HasPixels()) << c.name;
    EXPECT_EQ(t->GetPixel(0, 0), Colors::RED) << c.name;
    // MakePixels returns true when that very call drew the pixels. Here an earlier use did, so it
    // returns false and the count stays at one.
    EXPECT_FALSE(t->MakePixels()) << c.name;
    EXPECT_EQ(draws, 1) << c.name;
  }
  auto written = Texture::Deferred(2, 1, [] { return std::vector<uint8_t>(8, 255); });
  // The write has to draw the pixels first. If it did not, the later draw would cover the black
  // pixel with white again.
  written->SetPixel(0, 0, Colors::BLACK);
  EXPECT_EQ(written->GetPixel(0, 0), Colors::BLACK) << "a write lands on the drawn pixels";
  EXPECT_EQ(written->GetPixel(1, 0), Colors::WHITE);

  auto broken = Texture::Deferred(2, 2, [] { return std::vector<uint8_t>{1, 2, 3}; }, TextureFormat::RGBA8, "Late");
  EXPECT_EQ(broken->GetPixel(0, 0), Colors::CLEAR);
  // The store still has its full 2 * 2 * 4 = 16 bytes after the failed draw, so code that walks
  // the pixels by the texture's size stays in range.
  EXPECT_EQ(broken->Pixels().size(), 16u);
  EXPECT_TRUE(log.Has("Texture Late: 3 bytes of pixels for 2x2 (expected 16); pixels left unchanged"));
}

TEST_F(TextureTest, SpriteUVsAndBorders) {
  auto t = std::make_shared<Texture>(100, 50);
  // The rectangle spans x 10 to 50 and y 10 to 30 of a 100x50 texture, so the outer coordinates
  // are 10/100, 10/50, 50/100 and 30/50. The borders move each edge inwards: 15/100, 12/50, 45/100
  // and 28/50. The pivot is half of 40x20, counted from the sprite's own corner and not the
  // texture's.
  Sprite s(t, Rect(10, 10, 40, 20), {0.5f, 0.5f}, 100.0f, {5, 2, 5, 2});
  EXPECT_TRUE(s.HasBorder());
  EXPECT_EQ(s.OuterUV(), glm::vec4(0.1f, 0.2f, 0.5f, 0.6f));
  glm::vec4 inner = s.InnerUV();
  EXPECT_FLOAT_EQ(inner.x, 0.15f);
  EXPECT_FLOAT_EQ(inner.y, 0.24f);
  EXPECT_FLOAT_EQ(inner.z, 0.45f);
  EXPECT_FLOAT_EQ(inner.w, 0.56f);
  EXPECT_EQ(s.PivotPixels(), glm::vec2(20, 10));
  auto whole = Sprite::Create(t);
  EXPECT_EQ(whole->GetRect(), Rect(0, 0, 100, 50));
  EXPECT_FALSE(whole->HasBorder());
}

TEST(DrawListTest, MergesRunsOfSameStateAndSplitsOnChange) {
  Texture a(1, 1), b(1, 1);
  DrawList list;
  list.AddQuad(&a, Rect(0, 0, 1, 1), {0, 0, 1, 1}, Colors::WHITE);
  list.AddQuad(&a, Rect(1, 0, 1, 1), {0, 0, 1, 1}, Colors::WHITE);
  list.AddQuad(&b, Rect(2, 0, 1, 1), {0, 0, 1, 1}, Colors::WHITE);
  list.PushClipRect(Rect(0, 0, 10, 10));
  list.AddQuad(&b, Rect(3, 0, 1, 1), {0, 0, 1, 1}, Colors::WHITE);
  // This clip is popped again before a quad is added under it, so it leaves no command behind.
  list.PushClipRect(Rect(5, 5, 10, 10));
  Rect clip;
  ASSERT_TRUE(list.CurrentClip(clip));
  EXPECT_EQ(clip, Rect(5, 5, 5, 5)) << "nested clips intersect";
  list.PopClipRect();
  list.PopClipRect();
  list.AddQuad(&b, Rect(4, 0, 1, 1), {0, 0, 1, 1}, Colors::WHITE);
  // The four commands are both quads of the first texture, then the second texture without a clip,
  // with the clip, and without it again. The last one cannot join the second, because the clipped
  // quad lies between them. Five quads of four vertices make the 20 vertices.
  ASSERT_EQ(list.Commands().size(), 4u);
  EXPECT_EQ(list.Commands()[0].indexCount, 12u);
  EXPECT_TRUE(list.Commands()[2].clipped);
  EXPECT_FALSE(list.Commands()[3].clipped);
  EXPECT_EQ(list.Vertices().size(), 20u);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.CurrentClip(clip));
}

TEST(DrawListTest, TrianglesIndexTheirOwnVertices) {
  DrawList list;
  UIVertex v[3];
  uint32_t first[] = {0, 1, 2};
  list.AddTriangles(nullptr, v, first);
  uint32_t second[] = {0, 2, 7};  // 7 is out of range
  list.AddTriangles(nullptr, v, second);
  // The second call's indices are shifted by the three vertices already in the list: 0 becomes 3
  // and 2 becomes 5. The 7 is replaced by the call's first vertex, 3, so the index count stays a
  // multiple of three. Equal state keeps both calls in one command.
  EXPECT_EQ(list.Indices(), (std::vector<uint32_t>{0, 1, 2, 3, 5, 3}));
  EXPECT_EQ(list.Commands().size(), 1u);
}

class TextureGpuTest : public render_testing::RenderFixture {};

TEST_F(TextureGpuTest, AReleasedGpuCopyComesBackWithTheSamePixelsOnTheNextDraw) {
  auto texture = Texture::Solid(4, 4, Colors::RED, "Icon");
  auto target = std::make_shared<RenderTexture>(4, 4, 0, "Target");
  Graphics::Blit(texture, target.get());
  ASSERT_TRUE(texture->HasGpuCopy());
  EXPECT_TRUE(Near(target->ReadPixel(1, 1), Colors::RED));

  texture->ReleaseGpu();
  EXPECT_FALSE(texture->HasGpuCopy());
  EXPECT_EQ(texture->GetPixel(1, 1), Colors::RED) << "the CPU copy stays";
  texture->ReleaseGpu();  // a second release has nothing to free

  // Green covers the target first, so the red read below must come from the new upload and not
  // from the earlier blit.
  Graphics::Blit(Texture::Solid(4, 4, Colors::GREEN), target.get());
  Graphics::Blit(texture, target.get());
  EXPECT_TRUE(texture->HasGpuCopy());
  EXPECT_TRUE(Near(target->ReadPixel(1, 1), Colors::RED));

  target->ReleaseGpu();
  EXPECT_TRUE(Near(target->ReadPixel(1, 1), Colors::RED)) << "a render texture keeps its only copy";
}

TEST_F(TextureGpuTest, ADeferredTextureIsDrawnBeforeItsFirstUpload) {
  auto texture = Texture::Deferred(4, 4, [] {
    std::vector<uint8_t> blue;
    for (int i = 0; i < 16; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
    return blue;
  });
  auto target = std::make_shared<RenderTexture>(4, 4, 0, "Target");
  // The upload needs the pixels, so the blit is what runs the function, with no read on the CPU
  // before it.
  Graphics::Blit(texture, target.get());
  EXPECT_TRUE(texture->HasPixels());
  EXPECT_TRUE(Near(target->ReadPixel(1, 1), Colors::BLUE));
}

class RenderTextureTest : public render_testing::RenderFixture {};

TEST_F(RenderTextureTest, ActiveTargetTakesClearsAndRestores) {
  auto rt = std::make_shared<RenderTexture>(8, 8, 24, "Video");
  RenderTexture* previous = RenderTexture::Active();
  RenderTexture::SetActive(rt.get());
  EXPECT_EQ(RenderTexture::Active(), rt.get());
  Graphics::ClearActive(true, true, Colors::GREEN);
  // The target is no longer active when it is read below, so ReadPixel has to read the texture it
  // is called on and not whatever is active.
  RenderTexture::SetActive(previous);
  EXPECT_TRUE(Near(rt->ReadPixel(3, 3), Colors::GREEN));
  EXPECT_EQ(RenderTexture::Active(), previous);
  rt.reset();
}

TEST_F(RenderTextureTest, DestroyedActiveTargetFallsBackToScreen) {
  auto rt = std::make_shared<RenderTexture>(8, 8);
  RenderTexture::SetActive(rt.get());
  // SetActive takes a plain pointer. Destroying the texture must therefore clear the active
  // target, or Active would return a dangling pointer.
  rt.reset();
  EXPECT_EQ(RenderTexture::Active(), nullptr);
}

}  // namespace
