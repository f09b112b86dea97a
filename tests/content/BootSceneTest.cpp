/*
 * Runs the game's start-up through the engine fixture and checks where it ends: which scenes are
 * registered, where the boot objects live, and which level scene becomes active. The order is to
 * register scenes, load "Boot" at once, then step frames while the controller works its way to a
 * level. The tests share the log as their signal: RunBoot watches for a logged fragment, and later
 * checks read the same log for the exact request or for errors.
 */
#include "content/BootScene.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Controller.h"
#include "app/DebugUI.h"
#include "content/Content.h"
#include "content/LevelScenes.h"
#include "content/scenes/GameScene.h"
#include "game/EnviromentFX.h"
#include "model/ControllerModel.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/DialogView.h"

using Morvane::Gapdrive::Controller;

namespace {

class BootSceneTest : public testing_support::EngineFixture {
 protected:
  /// Steps until the controller asked for a level scene (at most ten seconds).
  void RunBoot() {
    // Reaching the frame limit ends the loop without a failure of its own, so a boot that hangs
    // shows up in the caller's checks.
    for (int i = 0; i < 1000 && !log.HasFragment("Load Level"); ++i) Frames(1, 0.01f);
    // The log line marks the request for a level, so two more frames let the scene change happen
    // before callers look at the active scene.
    Frames(2, 0.01f);
  }
};

TEST_F(BootSceneTest, RegistersTheBootSceneAndEveryCityScene) {
  content::RegisterAll(*engine);
  EXPECT_TRUE(engine->HasScene("Boot"));
  for (std::string_view city : content::LEVEL_SCENES) EXPECT_TRUE(engine->HasScene(city)) << city;
}

TEST_F(BootSceneTest, EveryCitySceneOfTheTableIsRegistered) {
  content::RegisterAll(*engine);
  engine->LoadSceneNow("Boot");
  RunBoot();
  ASSERT_NE(Controller::Model(), nullptr);
  // The scene names come from the city table while registration comes from code; a name found only
  // in the table would end as in the unregistered-scene test below.
  for (const auto& city : Controller::Model()->Cities().Defs) EXPECT_TRUE(engine->HasScene(city->scene)) << city->scene;
}

TEST_F(BootSceneTest, BootObjectsLiveUnderOneKeptAliveRoot) {
  content::RegisterAll(*engine);
  engine->LoadSceneNow("Boot");
  Controller* controller = Controller::Instance();
  ASSERT_NE(controller, nullptr);
  // Climbing to the topmost ancestor keeps the test independent of how deep the controller sits.
  engine::Node* root = controller->GetNode();
  while (root->Parent()) root = root->Parent();
  EXPECT_EQ(root->GetScene(), &engine->PersistentScene());
  const std::vector<engine::Component*> parts{controller->model.Get(), controller->analytics.Get(),
                                              controller->ads.Get(), controller->dialogView.Get(),
                                              controller->debugUI.Get()};
  for (engine::Component* part : parts) {
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->GetNode()->IsChildOf(root)) << part->ToString();
  }
  EXPECT_EQ(Morvane::Gapdrive::AdsManager::Instance(), controller->ads.Get());
}

TEST_F(BootSceneTest, BootReachesTheFirstCityScene) {
  content::RegisterAll(*engine);
  engine->LoadSceneNow("Boot");
  RunBoot();
  EXPECT_TRUE(log.Has("Load Level 1 id=1"));
  EXPECT_EQ(engine->ActiveScene()->Name(), "City1");
  EXPECT_TRUE(log.Of(engine::LogLevel::ERROR).empty()) << ::testing::PrintToString(log.Of(engine::LogLevel::ERROR));
}

// The browser's start-up draws the sky of the player's level ahead: the level's scene, built
// later, shows that very texture rather than drawing its own.
TEST_F(BootSceneTest, TheSkyPreparedAheadIsTheOneTheLevelSceneShows) {
  EXPECT_EQ(content::PrepareCurrentLevelSky(), nullptr) << "no tables, no level";
  content::RegisterAll(*engine);
  engine->LoadSceneNow("Boot");
  // Stops earlier than RunBoot would: the model already knows the current level, but its scene has
  // not been requested yet.
  for (int i = 0; i < 1000 && !(Controller::Model() && Controller::Model()->CurrentLevel()); ++i) Frames(1, 0.01f);
  ASSERT_FALSE(log.HasFragment("Load Level")) << "the level came before its sky could be prepared";
  const std::shared_ptr<engine::Texture> sky = content::PrepareCurrentLevelSky();
  ASSERT_NE(sky, nullptr);
  RunBoot();
  const auto* fx = engine->FindObjectOfType<Morvane::Gapdrive::EnviromentFX>();
  ASSERT_NE(fx, nullptr);
  // Compares the texture objects themselves, so a second texture with identical pixels would fail.
  EXPECT_EQ(fx->backgroundTexture, sky);
}

TEST_F(BootSceneTest, UnregisteredLevelSceneLeavesTheGameInTheBootScene) {
  content::RegisterBootScene(*engine);  // no level scenes
  engine->LoadSceneNow("Boot");
  RunBoot();
  EXPECT_TRUE(log.Has("Scene 'City1' couldn't be loaded because it has not been registered"));
  EXPECT_EQ(engine->ActiveScene()->Name(), "Boot");
  Frames(60);
  EXPECT_NE(Controller::Instance(), nullptr);
  EXPECT_EQ(engine->SceneLoaded.Count(), 0u);
}

}  // namespace
