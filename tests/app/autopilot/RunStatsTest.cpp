/*
 * Drives RunStats without a running game: the tests write the log lines of the game's milestones
 * or set a Game's near-miss count, call AfterFrame to end a frame, and read the result from
 * Summary. Starts, finishes and deaths count as soon as their line is logged, while a save is
 * settled only by the end of its frame or by the next save line. RunStats has to exist before the
 * first line it should count.
 */
#include "app/autopilot/RunStats.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/Game.h"
#include "tests/support/EngineFixture.h"

namespace {

using Morvane::Gapdrive::Game;
using Morvane::Gapdrive::RunStats;

class RunStatsTest : public testing_support::EngineFixture {};

TEST_F(RunStatsTest, MilestonesAreCountedFromTheirLogLines) {
  RunStats stats;
  // The last three entries are near matches that must not count: a trailing space, a death without
  // True or False, and a prefixed finish. That leaves three starts, one finish and two deaths, one
  // for each ending of the death line.
  for (const char* line : {"Game Init()", "Death() True", "Game Init()", "FinishLevel()", "Game Init()", "Death() False",
                           "Game Init() ", "Death()", "#Game# FinishLevel()"}) {
    engine::Log::Info(line);
  }
  const auto summary = stats.Summary(1234, {});
  EXPECT_EQ(summary["frames"], 1234);
  EXPECT_EQ(summary["levels_started"], 3);
  EXPECT_EQ(summary["levels_finished"], 1);
  EXPECT_EQ(summary["deaths"], 2);
  // Without a player model (the game has not booted) coins and level are unknown.
  EXPECT_TRUE(summary["coins"].is_null());
  EXPECT_TRUE(summary["level"].is_null());
  // The histogram passed in is empty, so the median is null and not 0.
  EXPECT_TRUE(summary["update_ms_p50"].is_null());
}

TEST_F(RunStatsTest, NearMissesAddUpOverTheLevelsOfARun) {
  RunStats stats;
  // Plays one level: a new Game whose counter takes each value in turn, with one AfterFrame per
  // value.
  auto play = [&](std::vector<int> counts) {
    engine::Node* node = MakeRoot();
    Game* game = node->AddComponent<Game>();
    engine::Log::Info("Game Init()");
    for (int count : counts) {
      game->nearMisses = count;
      stats.AfterFrame();
    }
  };
  play({0, 1, 1, 3});
  // A restart of the same level counts from zero again.
  play({0, 2});
  play({0, 0, 4});
  // Each level adds its highest count, 3 + 2 + 4 = 9; adding up every sample would give 11.
  EXPECT_EQ(stats.Summary(0, {})["near_misses"], 9);
}

TEST_F(RunStatsTest, LevelsCountAsSavedAndEachCheckpointWaitsForTheSaveAfterItsLevel) {
  RunStats stats;
  const auto key = [](int level) { return "level_" + std::to_string(level); };
  // The loop stops at the last entry, so the list has to be in ascending order for every
  // checkpoint to be reached.
  const int last = RunStats::CHECKPOINT_LEVELS.back();
  for (int level = 1; level <= last; ++level) {
    engine::Log::Info("FinishLevel()");
    stats.AfterFrame();
    // Finished but not yet saved: the model's level went up, the save game still has the old one.
    EXPECT_EQ(stats.LevelsFinishedAndSaved(), level - 1);
    engine::Log::Info("#ControllerModel# Save Game");
    const auto before = stats.Summary(0, {});
    stats.AfterFrame();
    EXPECT_EQ(stats.LevelsFinishedAndSaved(), level) << "a save that did not fail within its frame reached the disk";
    const auto after = stats.Summary(0, {});
    for (int checkpoint : RunStats::CHECKPOINT_LEVELS) {
      // When level equals checkpoint, the entry is still null before AfterFrame and an object
      // after it, hence <= here and >= below.
      EXPECT_EQ(before[key(checkpoint)].is_null(), level <= checkpoint)
          << "taken after the frame, not at the log line: level " << level << ", checkpoint " << checkpoint;
      EXPECT_EQ(after[key(checkpoint)].is_object(), level >= checkpoint) << level << ", checkpoint " << checkpoint;
    }
  }
  const auto summary = stats.Summary(0, {});
  for (int checkpoint : RunStats::CHECKPOINT_LEVELS) {
    for (const char* field : {"heap_kb", "rss_kb", "peak_rss_kb", "pooled_objects"}) {
      EXPECT_TRUE(summary[key(checkpoint)].contains(field)) << checkpoint << " " << field;
      EXPECT_TRUE(summary.contains(field)) << field;
    }
  }
  EXPECT_GT(summary["rss_kb"].get<long long>(), 0);
  EXPECT_TRUE(summary["cars_owned"].is_null()) << "no player model";
}

TEST_F(RunStatsTest, ALevelWhoseSaveFailedCountsOnlyOnceALaterSaveSucceeds) {
  RunStats stats;
  engine::Log::Info("FinishLevel()");
  engine::Log::Info("#ControllerModel# Save Game");
  // The failure comes as a separate warning after the save line, so that line alone proves nothing
  // until the frame ends.
  engine::Log::Warning("#ControllerModel# progress not saved: No space left on device");
  stats.AfterFrame();
  EXPECT_EQ(stats.LevelsFinishedAndSaved(), 0);
  EXPECT_TRUE(stats.LastSaveFailed());
  engine::Log::Info("FinishLevel()");
  engine::Log::Info("#ControllerModel# Save Game");
  engine::Log::Warning("#ControllerModel# progress not saved: No space left on device");
  stats.AfterFrame();
  auto summary = stats.Summary(0, {});
  EXPECT_EQ(summary["levels_finished"], 2);
  EXPECT_EQ(summary["levels_saved"], 0);
  EXPECT_EQ(summary["last_save_failed"], true);

  // Two saves in one frame: the first one's success is known when the second one starts.
  engine::Log::Info("#ControllerModel# Save Game");
  // This finish falls between the two saves: the first save covers levels one and two, and only
  // the failing second one covers the third.
  engine::Log::Info("FinishLevel()");
  engine::Log::Info("#ControllerModel# Save Game");
  engine::Log::Warning("#ControllerModel# progress not saved: Read-only file system");
  stats.AfterFrame();
  EXPECT_EQ(stats.LevelsFinishedAndSaved(), 2) << "the disk holds the save of two levels, not the third";
  EXPECT_TRUE(stats.LastSaveFailed());
  // No new finish is needed: this save also covers the level left over, which takes the count from
  // 2 to 3.
  engine::Log::Info("#ControllerModel# Save Game");
  stats.AfterFrame();
  summary = stats.Summary(0, {});
  EXPECT_EQ(summary["levels_saved"], 3);
  EXPECT_EQ(summary["last_save_failed"], false);
}

TEST_F(RunStatsTest, TimingsAndWriting) {
  RunStats stats;
  engine::TimingHistogram millis;
  // 99 samples are 0.2 and one is 3.00012, so p50 and p99 stay at 0.2 and only the maximum shows
  // the outlier.
  for (int i = 0; i < 100; ++i) millis.Add(i == 42 ? 3.00012f : 0.2f);
  const auto summary = stats.Summary(100, millis);
  EXPECT_EQ(summary["update_frames"], 100);
  // Compared exactly as doubles: 0.2f widened is about 0.200000003, so the summary has to hold
  // rounded values, just as 3.00012 becomes 3.0.
  EXPECT_EQ(summary["update_ms_p50"].get<double>(), 0.2);
  EXPECT_EQ(summary["update_ms_p99"].get<double>(), 0.2);
  EXPECT_EQ(summary["update_ms_max"].get<double>(), 3.0);

  std::string error;
  const auto path = dataDir.Path() / "stats.json";
  ASSERT_TRUE(RunStats::Write(path.string(), summary, error)) << error;
  EXPECT_EQ(nlohmann::json::parse(testing_support::ReadFile(path)), summary);
  // Write does not create the absent parent directory; it returns false and names the file in
  // error.
  EXPECT_FALSE(RunStats::Write((dataDir.Path() / "missing" / "stats.json").string(), summary, error));
  EXPECT_NE(error.find("stats.json"), std::string::npos);
}

}  // namespace
