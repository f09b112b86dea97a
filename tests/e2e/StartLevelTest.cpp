// --level: a designer or a test starts any level directly, in a data folder of its own; a save
// game already there is never changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunProcess;
using testing_support::ShellQuote;
using testing_support::TempDir;

TEST(StartLevelTest, AFreshDataFolderStartsAtTheLevelAskedAndTheAutopilotDrivesIt) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 900;
  run.options = "--level 12 --autopilot --render-every 60 --stats " + ShellQuote((data.Path() / "stats.json").string());
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(e2e::Find(result.lines, "Load Level 1 id=1"), -1) << result.output;
  EXPECT_TRUE(e2e::MissingInOrder(result.lines, {"#ControllerModel# Loaded SaveGame", "Load Level 12 id=12", "Game Init()", "RUNNING"})
                  .empty())
      << result.output;
  const auto save = e2e::SavedGame(data);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["level"], 12);
  const auto stats = nlohmann::json::parse(ReadFile(data.Path() / "stats.json"));
  EXPECT_EQ(stats["level"], 12);
}

TEST(StartLevelTest, AFolderThatHoldsASaveIsRefusedAndLeftExactlyAsItWas) {
  // A player's progress, and a save that does not even read: both are someone's, not ours.
  const std::string saves[] = {nlohmann::json{{"save", R"({"level":5,"coins":40})"}}.dump(),
                               nlohmann::json{{"save", "not a save"}, {"other", 3}}.dump()};
  for (const std::string& prefs : saves) {
    TempDir data("gapdrive-e2e");
    data.Write("data/prefs.json", prefs);
    e2e::GameRun run;
    run.frames = 30;
    run.options = "--level 9";
    const auto result = run.Play(data);
    EXPECT_EQ(result.exitCode, 2) << prefs << "\n" << result.output;
    EXPECT_TRUE(result.Contains("already holds a save game")) << result.output;
    EXPECT_EQ(ReadFile(data.Path() / "data" / "prefs.json"), prefs);
    // Nothing added beside the save but the lock the game holds on the folder while it runs.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "data")) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.lock") << name << " added beside " << prefs;
    }
  }
}

TEST(StartLevelTest, ALevelWithoutItsOwnDataFolderOrOutOfRangeIsRefused) {
  struct Case {
    const char* args;
    const char* message;
  };
  // Without --data-dir the player's own folder would be used.
  for (const Case& c : {Case{"--headless --frames 1 --level 3", "--level needs a --data-dir"}, Case{"--level 0", "Usage: gapdrive"},
                        Case{"--level three", "Usage: gapdrive"}, Case{"--level", "Usage: gapdrive"},
                        Case{"--level 1000001", "Usage: gapdrive"}}) {
    const auto run = RunProcess(GAPDRIVE_EXE, c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
    EXPECT_TRUE(run.Contains(c.message)) << c.args << "\n" << run.output;
  }
}

}  // namespace
