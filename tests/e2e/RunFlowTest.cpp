// The run as a player meets it, through scripted touches on the real binary: the start screen,
// the pause, a crash with its game-over choices. Positions are pixels on the 270 x 480 screen
// the tests play on, where the dialogs' layouts put their controls.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

// The pause button in the HUD's top-left corner, the middle of the screen, and the game-over
// dialog's two buttons.
constexpr int PAUSE_X = 25, PAUSE_Y = 25;
constexpr int MIDDLE_X = 135, MIDDLE_Y = 240;
constexpr int SKIP_X = 135, SKIP_Y = 337;
constexpr int RESTART_X = 135, RESTART_Y = 393;

// Starts the run at frame 160, then drags up to top speed and drives straight on from the
// middle of the road: into the first traffic car ahead, well above the safe speed.
std::string StartAndRamIntoTraffic() {
  std::string script = e2e::Tap(160, MIDDLE_X, MIDDLE_Y);
  script += "170 down 135 400\n";
  for (int i = 1; i <= 10; ++i) script += std::to_string(170 + i) + " move 135 " + std::to_string(400 - 10 * i) + "\n";
  return script + "190 up 135 300\n";
}

TEST(RunFlowTest, StartScreenWaitsAPressStartsThePauseStopsTheWorldAndAPressResumes) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 560;
  run.options = e2e::Script(data, "touches.txt",
                            "# nothing until frame 300, then start, pause and resume\n" + e2e::Tap(300, MIDDLE_X, MIDDLE_Y) +
                                e2e::Tap(400, PAUSE_X, PAUSE_Y) + e2e::Tap(480, MIDDLE_X, MIDDLE_Y));
  run.shots = {{290, "start_screen.png"}, {380, "driving.png"}, {440, "paused_a.png"}, {470, "paused_b.png"}, {559, "resumed.png"}};
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto& lines = result.lines;

  // The start screen stood from the level start until the press after the frame-290 shot.
  const std::string missing = e2e::MissingInOrder(
      lines, {"Game Init()", "#Tutorial# Tutorial.Init", "Screenshot " + e2e::Shot("start_screen.png").string(), "RUNNING",
              "Screenshot " + e2e::Shot("driving.png").string(), "PAUSED", "Screenshot " + e2e::Shot("paused_a.png").string(),
              "Screenshot " + e2e::Shot("paused_b.png").string(), "RUNNING", "Screenshot " + e2e::Shot("resumed.png").string()});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << result.output;
  EXPECT_EQ(e2e::Count(lines, "RUNNING"), 2);
  EXPECT_EQ(e2e::Count(lines, "PAUSED"), 1);

  // Paused, nothing moves: two frames half a second apart are the same picture; resumed, the
  // world moves on.
  const std::string pausedA = ReadFile(e2e::Shot("paused_a.png"));
  ASSERT_FALSE(pausedA.empty());
  EXPECT_TRUE(pausedA == ReadFile(e2e::Shot("paused_b.png")));
  EXPECT_FALSE(pausedA == ReadFile(e2e::Shot("resumed.png")));
  EXPECT_FALSE(pausedA == ReadFile(e2e::Shot("driving.png")));
}

struct Choice {
  const char* name;
  int x, y;
  const char* choiceLine;  // logged by the dialog for the choice
  const char* nextLevel;   // the scene load that follows
};

class GameOverChoiceTest : public ::testing::TestWithParam<Choice> {};

TEST_P(GameOverChoiceTest, ACrashAboveTheSafeSpeedEndsTheRunAndTheChoiceLoadsTheLevel) {
  const Choice& choice = GetParam();
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 720;
  run.options = e2e::Script(data, "touches.txt", StartAndRamIntoTraffic() + e2e::Tap(640, choice.x, choice.y));
  run.shots = {{630, std::string("game_over_") + choice.name + ".png"}};
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string missing = e2e::MissingInOrder(
      result.lines, {"Load Level 1 id=1", "Game Init()", "RUNNING", "Death() True", "#DialogGameOver# DialogGameOver.Init False",
                     "Screenshot " + e2e::Shot(std::string("game_over_") + choice.name + ".png").string(), choice.choiceLine,
                     choice.nextLevel, "Game Init()", "#Tutorial# Tutorial.Init"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << result.output;
  EXPECT_EQ(e2e::Count(result.lines, "Death() True"), 1);
  EXPECT_EQ(e2e::Count(result.lines, "Game Init()"), 2);
}

// The crash is seen before the game-over dialog covers it: the world stands still from the
// crash on, and the dialog comes about 0.7 s (42 frames) later.
TEST(RunFlowTest, TheCrashIsSeenBeforeTheGameOverDialogCoversIt) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 720;
  run.options = e2e::TraceOption(data) + " " + e2e::Script(data, "touches.txt", StartAndRamIntoTraffic());
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  const long long crash = e2e::FirstFrame(trace, "state", "DEATH");
  const long long dialog = e2e::FirstFrame(trace, "dialog", "DialogGameOver");
  ASSERT_GE(crash, 0) << result.output;
  ASSERT_GE(dialog, 0) << result.output;
  EXPECT_GE(dialog - crash, 40);
  EXPECT_LE(dialog - crash, 44);
  for (long long f = crash; f < dialog; ++f) {
    EXPECT_EQ(trace[f]["state"], "DEATH");
    EXPECT_EQ(trace[f]["distance"], trace[crash]["distance"]) << "frame " << f;
    EXPECT_EQ(trace[f]["dialog"], "") << "frame " << f;
  }
  const std::string missing = e2e::MissingInOrder(result.lines, {"Death() True", "Haptics.HeavyImpact", "#DialogGameOver# DialogGameOver.Init False"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << result.output;
}

INSTANTIATE_TEST_SUITE_P(RunFlowTest, GameOverChoiceTest,
                         ::testing::Values(Choice{"restart", RESTART_X, RESTART_Y, "#DialogGameOver# OnRestartClick", "Load Level 1 id=1"},
                                           Choice{"skip", SKIP_X, SKIP_Y, "#DialogGameOver# giveReward", "Load Level 2 id=2"}),
                         [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

}  // namespace
