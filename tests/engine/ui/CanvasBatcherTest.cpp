/*
 * Lays out images on a canvas, runs a frame, and checks the vertices and draw batches built from
 * them. The tests cover what splits a batch, how canvas scale and group alpha reach the vertices,
 * and which graphics are left out.
 */
#include "engine/ui/CanvasBatcher.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using testing_support::UITestFixture;

class CanvasBatcherTest : public UITestFixture {
 protected:
  engine::Image* MakeImage(glm::vec2 position, const std::shared_ptr<engine::Texture>& texture) {
    auto* image = AddRect(canvasNode, "Image", position, {10, 10})->AddComponent<engine::Image>();
    if (texture) image->SetSprite(engine::Sprite::Create(texture));
    return image;
  }
  // The frame runs first so that changes made by the test are taken in before the batcher reads
  // the UI. The batcher is a fixture member, so the returned reference outlives the call.
  const engine::CanvasBatcher& Build() {
    Frames(1);
    batcher.Build(engine->GetSystem<engine::UISystem>());
    return batcher;
  }
  engine::CanvasBatcher batcher;
};

// Textures a and b look alike but are separate objects, and that alone splits the draw. The order
// a, a, b, a gives three batches: the last a cannot join the first two without being drawn before
// b. Two quads of 6 indices make 12.
TEST_F(CanvasBatcherTest, ConsecutiveGraphicsWithOneTextureShareADraw) {
  auto a = engine::Texture::Solid(2, 2, engine::Colors::WHITE);
  auto b = engine::Texture::Solid(2, 2, engine::Colors::WHITE);
  MakeImage({10, 10}, a);
  MakeImage({30, 10}, a);
  MakeImage({50, 10}, b);
  MakeImage({70, 10}, a);
  const auto& batches = Build().Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].indexCount, 12u);
  EXPECT_EQ(batches[0].texture, a);
  EXPECT_EQ(batches[1].texture, b);
}

// At scale 2 the centre (100, 100) lands on pixel 200 and the 10-unit side becomes 20 pixels, so
// the corners are 190 and 210. Alpha 0.5 of 255 rounds to 128; at alpha 0 no vertices are emitted.
TEST_F(CanvasBatcherTest, VerticesAreScreenPixelsFadedByGroups) {
  canvas->SetScaleFactor(2.0f);
  engine::Image* image = MakeImage({100, 100}, nullptr);
  image->GetNode()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  const auto& out = Build();
  ASSERT_EQ(out.Vertices().size(), 4u);
  EXPECT_EQ(out.Vertices()[0].position, glm::vec2(190, 190));
  EXPECT_EQ(out.Vertices()[2].position, glm::vec2(210, 210));
  EXPECT_EQ(out.Vertices()[0].color.a, 128);
  image->GetNode()->GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  EXPECT_TRUE(Build().Vertices().empty());
}

// 0.5 times 0.5 of 255 is 63.75, stored as 64.
TEST_F(CanvasBatcherTest, GroupAlphasMultiplyUntilOneIgnoresItsParents) {
  engine::Node* panel = AddRect(canvasNode, "Panel", {100, 100}, {50, 50});
  panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  engine::Node* inner = AddRect(panel, "Inner", {25, 25}, {10, 10});
  auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  inner->AddComponent<engine::Image>();
  EXPECT_EQ(Build().Vertices()[0].color.a, 64);
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_EQ(Build().Vertices()[0].color.a, 128);
  innerGroup->SetEnabled(false);
  EXPECT_EQ(Build().Vertices()[0].color.a, 128);  // only the panel's half now
}

TEST_F(CanvasBatcherTest, InactiveAndDisabledGraphicsAreNotDrawn) {
  engine::Image* hidden = MakeImage({10, 10}, nullptr);
  engine::Image* disabled = MakeImage({30, 10}, nullptr);
  MakeImage({50, 10}, nullptr);
  hidden->GetNode()->SetActive(false);
  disabled->SetEnabled(false);
  EXPECT_EQ(Build().Vertices().size(), 4u);
}

}  // namespace
