// What the run tells the layers above it: its events (level ready, crashed, finished) and what it
// shows on its display.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "game/RunDisplay.h"
#include "model/ControllerModel.h"
#include "tests/content/game/GameFixture.h"

using namespace Morvane::Gapdrive;
using game_testing::GameFixture;
using game_testing::LevelRow;

namespace {

/// A display that writes down what it is told.
class RecordingDisplay : public engine::Component, public RunDisplay {
 public:
  void Init() override { calls.push_back("Init"); }
  void Destroy() override { calls.push_back("Destroy"); }
  // The flag is left out of the record, and the fractions go to a list of their own, so that calls
  // holds just the one-off calls.
  void UpdateSpeed(float fraction, bool) override { speeds.push_back(fraction); }
  void EndSpeedBonus() override { calls.push_back("EndSpeedBonus"); }
  void SetDistanceTravelledPercent(float fraction) override { distances.push_back(fraction); }

  std::vector<std::string> calls;
  std::vector<float> speeds;
  std::vector<float> distances;
};

class RunEventsTest : public GameFixture {
 protected:
  void Subscribe() {
    game->LevelReady.Add(this, [this] { ++ready; });
    game->Crashed.Add(this, [this] { ++crashed; });
    game->Finished.Add(this, [this](const LevelFinish& finish) { finishes.push_back(finish); });
  }

  RecordingDisplay* Record() {
    auto* display = game->GetNode()->AddComponent<RecordingDisplay>();
    game->display.Set(display);
    return display;
  }

  int ready = 0;
  int crashed = 0;
  std::vector<LevelFinish> finishes;
};

TEST_F(RunEventsTest, EveryInitRaisesLevelReadyOnceAfterTheRunIsSetUp) {
  StartLevel();
  Subscribe();
  // Checked from inside the event, because once Init has returned the log line is there whichever
  // of the two came first.
  game->LevelReady.Add(this, [this] { EXPECT_TRUE(log.Has("Game Init()")) << "raised inside Init"; });
  game->Init();
  EXPECT_EQ(ready, 1);
  game->Init();
  EXPECT_EQ(ready, 2);
  EXPECT_EQ(crashed, 0);
  EXPECT_TRUE(finishes.empty());
}

// The crash is seen for a while before anything covers it; a continue in that while leaves
// nothing to report.
TEST_F(RunEventsTest, CrashedComesAfterTheDelayOnceAndNotAfterAContinue) {
  struct Case {
    bool continues;
    int expected;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.continues ? "continued" : "left crashed");
    StartRunning();
    Untouchable();
    Subscribe();
    // The counter outlives a pass: the first case leaves it at 1, which would fail the second,
    // where 0 is expected.
    crashed = 0;
    Step();
    game->Death(true, player->Position());
    // Stops four frames short of the delay, counted at 60 frames a second; a delay of 1 second
    // would give 56 frames. The 60 frames stepped afterwards then carry the run past the delay.
    Frames(static_cast<int>(Game::CRASH_DIALOG_DELAY * 60.0f) - 4);
    EXPECT_EQ(crashed, 0) << "not before the crash has been seen";
    if (c.continues) game->Continue();
    Frames(60);
    EXPECT_EQ(crashed, c.expected);
    game->Destroy();
  }
}

TEST_F(RunEventsTest, FinishedCarriesTheCounterTheNextLevelsRewardAndTheSpeedBonus) {
  UseAShortLevelBeforeARewardingOne();
  StartRunning();
  Untouchable();
  Subscribe();
  DriveFastToTheFinish();
  ASSERT_EQ(state->State(), GameState::FINISH);
  Frames(30);
  // Thirty frames on there must still be one event, and the assert stops the test before an empty
  // list is indexed.
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].levelReached, playerModel->ResLevel()->amount);
  // Pins the number as well, since an event and a model both left on the old level would still
  // agree with each other.
  EXPECT_EQ(finishes[0].levelReached, 2);
  EXPECT_EQ(finishes[0].reward, 77) << "the counter is raised before the finish";
  EXPECT_EQ(finishes[0].bonus, game->SpeedBonusReward());
  // Rules out two zeros passing as equal on the line above.
  EXPECT_GT(finishes[0].bonus, 0);
  EXPECT_EQ(crashed, 0);
}

TEST_F(RunEventsTest, TheDisplayIsSetUpShownTheRunAndToldOfTheWreckAndTheEnd) {
  LevelRow row;
  row.length = 200;
  UseLevel(row);
  StartLevel();
  // Set before Init so that the display receives that call; one set on a run already going, as in
  // the next test, records no Init.
  RecordingDisplay* display = Record();
  game->Init();
  game->StartPlaying();
  Untouchable();
  Frames(120);
  ASSERT_FALSE(display->speeds.empty());
  ASSERT_GE(display->distances.size(), 2u);
  EXPECT_GT(display->distances.back(), display->distances.front()) << "the distance grows as the car drives";
  EXPECT_LT(display->distances.back(), 1.0f);
  game->Death(false, player->Position());
  game->Destroy();
  EXPECT_EQ(display->calls, (std::vector<std::string>{"Init", "EndSpeedBonus", "Destroy"}));
}

// A display destroyed before the run (its scene torn down first) is never called again: the run
// shows nothing rather than calling into a destroyed object.
TEST_F(RunEventsTest, ADestroyedDisplayIsLetGoAndTheRunDrivesOnShowingNothing) {
  StartRunning();
  Untouchable();
  RecordingDisplay* display = Record();
  Frames(2);
  ASSERT_TRUE(game->display);
  // A node apart from the run's, so that destroying it takes the display away and leaves the run
  // standing.
  engine::Node* holder = game->GetNode()->GetScene()->CreateNode("Holder");
  auto* own = holder->AddComponent<RecordingDisplay>();
  game->display.Set(own);
  engine::Destroy(holder);
  EXPECT_FALSE(game->display);
  Frames(30);
  game->Death(false, player->Position());
  game->Destroy();
  // The first display is still alive but was replaced, so neither the wreck nor the end of the run
  // may reach it.
  EXPECT_EQ(display->calls, std::vector<std::string>{}) << "no longer the run's display";
}

}  // namespace
