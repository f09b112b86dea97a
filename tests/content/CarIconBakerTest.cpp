// The shop icons baked a few a frame come out as baked all at once, the bake starts when it is
// told to and is spread over exactly the frames the count gives, and the shop bakes the rest.

#include "content/templates/CarIconBaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/models/CarModels.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Node.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Texture.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "tests/support/EngineFixture.h"

namespace {

class CarIconBakerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    content::RegisterWorldTemplates(*engine);
    engine::WindowConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 64;
    std::string error;
    if (!window.Open(config, error)) GTEST_SKIP() << "no GL context: " << error;
  }

  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const content::CarStyle& style : content::PlayerCarStyles()) names.push_back(style.name);
    return names;
  }

  engine::Window window;
};

TEST_F(CarIconBakerTest, BakingAFewAFrameGivesTheIconsOfBakingAllAtOnce) {
  const std::vector<std::string> names = Names();
  ASSERT_GT(names.size(), 3u);
  std::vector<std::vector<uint8_t>> atOnce;
  {
    content::CarIconBaker baker;
    ASSERT_TRUE(baker.BakeNow());
    EXPECT_TRUE(baker.Baked());
    for (const std::string& name : names) atOnce.push_back(baker.IconTexture(name)->Pixels());
  }
  Frames(1);  // the studio of that bake goes

  content::CarIconBaker baker;
  baker.iconsPerFrame = 3;
  baker.framesBeforeBaking = 2;
  for (const std::string& name : names) EXPECT_FALSE(baker.IconTexture(name)->HasPixels()) << name;
  for (int frame = 0; frame < 2; ++frame) {
    baker.OnRender();
    Frames(1);
  }
  for (const std::string& name : names) EXPECT_FALSE(baker.IconTexture(name)->HasPixels()) << name << " before the bake";
  const size_t frames = (names.size() + 2) / 3;
  for (size_t frame = 1; frame <= frames; ++frame) {
    EXPECT_FALSE(baker.Baked()) << "before frame " << frame;
    baker.OnRender();
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(baker.IconTexture(names[i])->HasPixels(), i < frame * 3) << names[i] << " after frame " << frame;
    }
    Frames(1);
  }
  EXPECT_TRUE(baker.Baked());
  size_t painted = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::vector<uint8_t>& pixels = baker.IconTexture(names[i])->Pixels();
    EXPECT_EQ(pixels, atOnce[i]) << names[i];
    for (size_t at = 3; at < pixels.size(); at += 4) painted += pixels[at] != 0 ? 1 : 0;
  }
  EXPECT_GT(painted, 0u) << "every icon came out blank";
}

// The shop opening bakes whatever the baker has not got to yet.
TEST_F(CarIconBakerTest, OpeningTheShopBakesTheIconsLeft) {
  engine->AddSystem(std::make_unique<content::CarIconBaker>());
  auto* baker = engine->FindSystem<content::CarIconBaker>();
  baker->iconsPerFrame = 1;
  baker->framesBeforeBaking = 0;
  baker->OnRender();
  ASSERT_FALSE(baker->Baked());
  engine::Node* shop = MakeRoot()->AddChild("Shop");
  shop->SetActive(false);
  shop->AddComponent<content::BakeCarIconsOnEnable>();
  EXPECT_FALSE(baker->Baked());
  shop->SetActive(true);
  EXPECT_TRUE(baker->Baked());
  for (const std::string& name : Names()) EXPECT_TRUE(baker->IconTexture(name)->HasPixels()) << name;
}

// A bake that waits for the start-up takes no frame of a run: they must never stall.
TEST_F(CarIconBakerTest, AWaitingBakeSkipsTheFramesInWhichThePlayerDrives) {
  engine::Node* root = MakeRoot();
  auto* model = root->AddComponent<Morvane::Gapdrive::GameModel>();
  auto* game = root->AddComponent<Morvane::Gapdrive::Game>();
  game->model = model;
  content::CarIconBaker baker;
  baker.iconsPerFrame = 1;
  baker.framesBeforeBaking = 1;
  const std::string first = Names().front();
  baker.OnRender();  // the frame it waits
  model->SetState(Morvane::Gapdrive::GameState::RUNNING);
  baker.OnRender();
  EXPECT_FALSE(baker.IconTexture(first)->HasPixels()) << "baked while the player drives";
  model->SetState(Morvane::Gapdrive::GameState::PAUSED);
  baker.OnRender();
  EXPECT_TRUE(baker.IconTexture(first)->HasPixels());
}

// Where a read-back is cheap the first frame bakes every icon, as a desktop always has.
TEST_F(CarIconBakerTest, TheFirstFrameBakesEveryIconWhereReadingBackIsCheap) {
  if (engine::GraphicsContext::DriverInAnotherProcess()) GTEST_SKIP() << "this platform spreads the bake";
  content::CarIconBaker baker;
  baker.OnRender();
  EXPECT_TRUE(baker.Baked());
  EXPECT_EQ(baker.iconsPerFrame, Names().size());
  EXPECT_EQ(baker.framesBeforeBaking, 0);
}

}  // namespace
