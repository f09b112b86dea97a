// The level scenes as the application loads them: boot, the first level, a restart.

#include "content/LevelScenes.h"

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "content/Content.h"
#include "engine/core/Node.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "model/ControllerModel.h"
#include "tests/support/EngineFixture.h"
#include "utils/Poolable.h"

using namespace Morvane::Gapdrive;

namespace {

class LevelScenesTest : public testing_support::EngineFixture {
 protected:
  // Steps the engine one frame at a time, for at most 1500 frames or 25 simulated seconds, and
  // stops as soon as the line has been logged `count` times. The count covers the whole log so
  // far, so a caller waiting for a later occurrence must pass the running total.
  bool RunUntil(const std::string& line, int count) {
    for (int i = 0; i < 1500 && log.Count(line) < count; ++i) Frames(1, 1.0f / 60.0f);
    return log.Count(line) >= count;
  }
};

TEST_F(LevelScenesTest, TheFirstLevelLoadsAsAGameOnTheStartScreenAndARestartBuildsItAgain) {
  content::RegisterAll(*engine);
  engine->LoadSceneNow("Boot");
  ASSERT_TRUE(RunUntil("Game Init()", 1)) << ::testing::PrintToString(log.Texts());
  Game* game = Game::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Game::Model()->State(), GameState::MENU);
  EXPECT_EQ(game->Roads().size(), 27u);
  EXPECT_GT(game->TrafficCars().size(), 0u);
  EXPECT_GT(game->RewardCoins().size(), 0u);
  ASSERT_NE(Game::Player()->model.Get(), nullptr) << "the selected car is shown";
  // The start screen's world scrolls.
  const float z = game->Roads().back()->GetNode()->localPosition.z;
  Frames(30, 1.0f / 60.0f);
  EXPECT_LT(game->Roads().back()->GetNode()->localPosition.z, z);

  Controller::Instance()->LoadScene(Controller::MissionStartedType::RESTART_LEVEL);
  // The first load's line is still in the log, so only a total of 2 shows that the restart
  // initialised a Game; waiting for 1 would return at once without running a frame.
  ASSERT_TRUE(RunUntil("Game Init()", 2));
  Frames(2, 1.0f / 60.0f);
  Game* again = Game::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Roads().size(), 27u);
  again->StartPlaying();
  Frames(60, 1.0f / 60.0f);
  EXPECT_EQ(Game::Model()->State(), GameState::RUNNING);
  EXPECT_GT(again->DistanceTraveledTotal(), 10.0f);
  // The test never clears the log, so these two checks cover the boot, both loads and the second
  // of play.
  EXPECT_TRUE(log.Of(engine::LogLevel::ERROR).empty()) << ::testing::PrintToString(log.Of(engine::LogLevel::ERROR));
  EXPECT_TRUE(log.Of(engine::LogLevel::WARNING).empty()) << ::testing::PrintToString(log.Of(engine::LogLevel::WARNING));
}

}  // namespace
