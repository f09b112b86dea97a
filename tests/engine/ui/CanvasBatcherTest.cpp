/*
 * Checks how the UI's graphics become vertices and draws. A test places images on the fixture's
 * canvas, and Build steps one frame and then lets the batcher collect what the UI system holds.
 * Graphics that follow each other with the same texture and clip share a batch; a change of either
 * starts a new one. Positions come out in screen pixels, with the canvas scale applied, and the
 * groups' alphas are multiplied into the vertex colours.
 */
#include "engine/ui/CanvasBatcher.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using testing_support::UITestFixture;

class CanvasBatcherTest : public UITestFixture {
 protected:
  // The position is the centre of a 10x10 square. Without a texture the image gets no sprite, yet
  // it still gives one quad of four vertices.
  engine::Image* MakeImage(glm::vec2 position, const std::shared_ptr<engine::Texture>& texture) {
    auto* image = AddRect(canvasNode, "Image", position, {10, 10})->AddComponent<engine::Image>();
    if (texture) image->SetSprite(engine::Sprite::Create(texture));
    return image;
  }
  // The frame is stepped first so that changes made since the last build are taken in. The result
  // refers to the one batcher of the fixture, so the next call replaces what an earlier reference
  // shows.
  const engine::CanvasBatcher& Build() {
    Frames(1);
    batcher.Build(engine->GetSystem<engine::UISystem>());
    return batcher;
  }
  engine::CanvasBatcher batcher;
};

TEST_F(CanvasBatcherTest, ConsecutiveGraphicsWithOneTextureShareADraw) {
  auto a = engine::Texture::Solid(2, 2, engine::Colors::WHITE);
  // It has the same pixels as the other texture but is a different object, and that is enough to
  // split the draws.
  auto b = engine::Texture::Solid(2, 2, engine::Colors::WHITE);
  MakeImage({10, 10}, a);
  MakeImage({30, 10}, a);
  MakeImage({50, 10}, b);
  MakeImage({70, 10}, a);
  const auto& batches = Build().Batches();
  // The last image cannot join the first two although the texture is the same: it would then be
  // drawn before the one between them. The first batch has two quads of six indices.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].indexCount, 12u);
  EXPECT_EQ(batches[0].texture, a);
  EXPECT_EQ(batches[1].texture, b);
}

TEST_F(CanvasBatcherTest, VerticesAreScreenPixelsFadedByGroups) {
  canvas->SetScaleFactor(2.0f);
  engine::Image* image = MakeImage({100, 100}, nullptr);
  image->GetNode()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  const auto& out = Build();
  ASSERT_EQ(out.Vertices().size(), 4u);
  // The square reaches 5 units to each side of 100, so with a scale of 2 it runs from 95 * 2 = 190
  // to 105 * 2 = 210.
  EXPECT_EQ(out.Vertices()[0].position, glm::vec2(190, 190));
  EXPECT_EQ(out.Vertices()[2].position, glm::vec2(210, 210));
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(out.Vertices()[0].color.a, 128);
  image->GetNode()->GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  // A fully faded graphic is left out and not sent as invisible vertices.
  EXPECT_TRUE(Build().Vertices().empty());
}

TEST_F(CanvasBatcherTest, GroupAlphasMultiplyUntilOneIgnoresItsParents) {
  // The panel carries a group but no graphic, so vertex 0 below belongs to the inner image.
  engine::Node* panel = AddRect(canvasNode, "Panel", {100, 100}, {50, 50});
  panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  engine::Node* inner = AddRect(panel, "Inner", {25, 25}, {10, 10});
  auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  inner->AddComponent<engine::Image>();
  // Both halves count: 0.5 * 0.5 * 255 = 63.75, rounded to 64.
  EXPECT_EQ(Build().Vertices()[0].color.a, 64);
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_EQ(Build().Vertices()[0].color.a, 128);
  // A disabled group loses its alpha and its ignore flag together, so the parent's alpha counts
  // again. The result equals the one above but comes from the other group.
  innerGroup->SetEnabled(false);
  EXPECT_EQ(Build().Vertices()[0].color.a, 128);  // only the panel's half now
}

TEST_F(CanvasBatcherTest, InactiveAndDisabledGraphicsAreNotDrawn) {
  engine::Image* hidden = MakeImage({10, 10}, nullptr);
  engine::Image* disabled = MakeImage({30, 10}, nullptr);
  MakeImage({50, 10}, nullptr);
  hidden->GetNode()->SetActive(false);
  disabled->SetEnabled(false);
  // Four vertices are one quad, the third image's. An inactive node and a disabled component each
  // suffice to hide a graphic.
  EXPECT_EQ(Build().Vertices().size(), 4u);
}

// Graphics under a mask are cut to its rectangle, or to the rectangle it names, in screen
// pixels; a graphic that is not maskable, or outside the mask, is drawn whole. A change of
// clip starts a new draw.
TEST_F(CanvasBatcherTest, GraphicsUnderAMaskAreCutToItsRectangle) {
  canvas->SetScaleFactor(2.0f);
  auto texture = engine::Texture::Solid(2, 2, engine::Colors::WHITE);
  engine::Node* strip = AddRect(canvasNode, "Strip", {100, 100}, {40, 20});
  // This node has no graphic of its own; it merely lends its rectangle to the mask in the second
  // case.
  engine::Node* window = AddRect(canvasNode, "Window", {100, 100}, {20, 30});
  auto* mask = strip->AddComponent<engine::RectMask>();
  for (glm::vec2 at : {glm::vec2(10, 10), glm::vec2(30, 10)}) {
    auto* image = AddRect(strip, "Cell", at, {10, 10})->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Create(texture));
  }
  auto* whole = AddRect(strip, "Whole", {20, 10}, {10, 10})->AddComponent<engine::Image>();
  whole->SetSprite(engine::Sprite::Create(texture));
  whole->maskable = false;
  MakeImage({10, 10}, texture);

  struct Case {
    const char* name;
    engine::Node* area;
    // The strip is 40x20 around (100, 100), so it starts at (80, 90); doubled, that is (160, 180)
    // with size 80x40. The window is 20x30 around the same point and starts at (90, 85), which
    // gives (180, 170) with size 40x60.
    engine::Rect clip;
  } cases[] = {{"its own rectangle", nullptr, engine::Rect(160, 180, 80, 40)},
               {"the window's", window, engine::Rect(180, 170, 40, 60)}};
  for (const Case& c : cases) {
    mask->area = c.area ? &engine::RectTransform::Of(*c.area) : nullptr;
    const auto& batches = Build().Batches();
    // The two cells share the clip, and the two uncut images share the state without one. All four
    // use one texture, so the clip is the sole reason for a second draw.
    ASSERT_EQ(batches.size(), 2u) << c.name;
    EXPECT_TRUE(batches[0].clipped) << c.name;
    EXPECT_EQ(batches[0].indexCount, 12u) << "both cells in one draw, " << c.name;
    EXPECT_FLOAT_EQ(batches[0].clip.x, c.clip.x) << c.name;
    EXPECT_FLOAT_EQ(batches[0].clip.y, c.clip.y) << c.name;
    EXPECT_FLOAT_EQ(batches[0].clip.width, c.clip.width) << c.name;
    EXPECT_FLOAT_EQ(batches[0].clip.height, c.clip.height) << c.name;
    EXPECT_FALSE(batches[1].clipped) << "not maskable, and outside the mask, " << c.name;
    EXPECT_EQ(batches[1].indexCount, 12u) << c.name;
  }
  mask->SetEnabled(false);
  EXPECT_EQ(Build().Batches().size(), 1u) << "a disabled mask cuts nothing";
}

}  // namespace
