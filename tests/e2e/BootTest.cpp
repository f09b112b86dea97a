// Runs the real game binary headless and checks that it boots into the first level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using RunResult = testing_support::ProcessResult;

RunResult RunGame(const std::string& arguments) { return testing_support::RunProcess(GAPDRIVE_EXE, arguments); }

TEST(BootTest, HeadlessRunBootsIntoTheFirstLevelAndExitsCleanly) {
  testing_support::TempDir data("gapdrive-e2e");
  const RunResult run = RunGame("--headless --frames 300 --fixed-dt 0.016666 --seed 1 --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << ::testing::PrintToString(run.lines);

  // The boot sequence, in order (other lines may come between).
  const std::vector<std::string> boot{"PublisherSdk.Setup",
                                      "Graphics Level Manager -> OnInit()",
                                      "ControllerModel.Init",
                                      "#ControllerModel# First time run",
                                      "PublisherSdk.LevelUp 1",
                                      "Load Level 1 id=1",
                                      "Controller.OnSceneLoaded dialogView:True"};
  size_t at = 0;
  for (const std::string& expected : boot) {
    while (at < run.lines.size() && run.lines[at] != expected) ++at;
    ASSERT_LT(at, run.lines.size()) << "missing or out of order: " << expected << "\n"
                                    << ::testing::PrintToString(run.lines);
  }

  for (const std::string& line : run.lines) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;

  // The publisher SDK saw the set-up before the first-start event.
  const std::string events = testing_support::ReadFile(data.Path() / "publisher_sdk.jsonl");
  const size_t setup = events.find("\"event\":\"setup\"");
  const size_t levelUp = events.find("\"event\":\"level_up\"");
  ASSERT_NE(setup, std::string::npos) << events;
  ASSERT_NE(levelUp, std::string::npos) << events;
  EXPECT_LT(setup, levelUp);
  // The first run stored a save game in the private data folder.
  EXPECT_NE(testing_support::ReadFile(data.Path() / "prefs.json").find("save"), std::string::npos);
}

TEST(BootTest, SecondRunFindsTheSaveGame) {
  testing_support::TempDir data("gapdrive-e2e");
  const std::string args = "--headless --frames 200 --fixed-dt 0.016666 --seed 1 --data-dir " + data.Path().string();
  ASSERT_EQ(RunGame(args).exitCode, 0);
  const RunResult second = RunGame(args);
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_TRUE(second.HasLine("#ControllerModel# Loaded SaveGame")) << second.output;
}

}  // namespace
