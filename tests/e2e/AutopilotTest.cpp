// The autopilot plays the real game through touches: it finishes the first level and claims the
// reward, drives levels without a pool making a copy or the game allocating, and a recording of
// its touches replays the run exactly.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ReadFile;
using testing_support::ShellQuote;
using testing_support::TempDir;

nlohmann::json SavedGame(const TempDir& data) {
  const auto prefs = nlohmann::json::parse(ReadFile(data.Path() / "data" / "prefs.json"), nullptr, false);
  if (!prefs.is_object() || !prefs.contains("save")) return {};
  return nlohmann::json::parse(prefs["save"].get<std::string>(), nullptr, false);
}

// The level end's payment: "#DialogLevelEnd# DialogLevelEnd.Paid R: coins B -> A"; a reward of -1
// when no line says so.
struct Payment {
  int reward = -1;
  int before = 0;
  int after = 0;
};
Payment PaymentIn(const std::vector<std::string>& lines) {
  Payment p;
  for (const std::string& line : lines) {
    if (std::sscanf(line.c_str(), "#DialogLevelEnd# DialogLevelEnd.Paid %d: coins %d -> %d", &p.reward, &p.before, &p.after) == 3) return p;
  }
  return Payment{};
}

// Everything but the lines naming the screenshot files, which differ between two runs.
std::vector<std::string> Comparable(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (!line.starts_with("Screenshot ")) out.push_back(line);
  }
  return out;
}

TEST(AutopilotTest, FinishesTheFirstLevelClaimsTheRewardAndLoadsTheNext) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 1900;
  run.options = "--autopilot --stats " + ShellQuote((data.Path() / "stats.json").string());
  // Kept for a look: the start screen, driving through traffic and coins, the level
  // transition and the reward counting up.
  run.shots = {{150, "autopilot_start_screen.png"}, {700, "autopilot_driving.png"}, {1170, "autopilot_level_transition.png"},
               {1300, "autopilot_level_end.png"}};
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string missing = e2e::MissingInOrder(
      result.lines, {"Load Level 1 id=1", "Game Init()", "#Tutorial# Tutorial.Init", "RUNNING", "FinishLevel()",
                     "#LevelFinishDialog# StartTransition", "#LevelFinishDialog# LevelTransitionTimer",
                     "#DialogLevelEnd# DialogLevelEnd.Init", "Load Level 2 id=2", "Game Init()"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << result.output;

  const auto stats = nlohmann::json::parse(ReadFile(data.Path() / "stats.json"), nullptr, false);
  ASSERT_TRUE(stats.is_object());
  EXPECT_EQ(stats["frames"], 1900);
  EXPECT_GE(stats["levels_finished"], 1);
  // A driver whose every new press starts a new drag may finish level 2 as well in the time.
  EXPECT_GE(stats["level"], 2);
  // The first claim paid at least level 2's finish reward (the level counter goes up first) on
  // top of the coins of the drive, and the new level's start saved it; the coins of later levels
  // come on top until the run ends.
  const Payment paid = PaymentIn(result.lines);
  ASSERT_GE(paid.reward, 0) << "no payment logged\n" << result.output;
  EXPECT_GE(paid.reward, 22);
  EXPECT_EQ(paid.after, paid.before + paid.reward);
  EXPECT_GT(paid.before, 0) << "the drive picked coins up";
  const auto save = SavedGame(data);
  ASSERT_TRUE(save.is_object()) << ReadFile(data.Path() / "data" / "prefs.json");
  EXPECT_GE(save["level"], 2);
  EXPECT_LE(save["level"], stats["level"]);
  EXPECT_GE(save["coins"].get<int>(), paid.after);
  EXPECT_LE(save["coins"].get<int>(), stats["coins"].get<int>());
}

TEST(AutopilotTest, LevelsDriveWithoutAPoolMakingACopyOrTheGameAllocating) {
  const struct {
    const char* name;
    unsigned seed;
    int levels;
    int renderEvery;
    long long frames;
    long long drivingFrames;
    bool nearMisses;
  } cases[] = {
      // Both levels driven at the top speed, 800 frames each.
      {"two levels", 1, 2, 30, 12000, 1500, false},
      // "NEAR MISS!" pops up for the first time while driving.
      {"a near miss", 6, 3, 30, 20000, 2000, true},
      // The car's smoke is first drawn while driving.
      {"smoke drawn late", 4, 3, 60, 8000, 2000, false},
  };
  bool counted = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data("gapdrive-e2e");
    e2e::GameRun run;
    run.frames = c.frames;
    run.seed = c.seed;
    run.options = "--autopilot --render-every " + std::to_string(c.renderEvery) + " --stop-after-levels " +
                  std::to_string(c.levels) + " --stats " + ShellQuote((data.Path() / "stats.json").string());
    const auto result = run.Play(data);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto stats = nlohmann::json::parse(ReadFile(data.Path() / "stats.json"), nullptr, false);
    ASSERT_TRUE(stats.is_object());
    ASSERT_GE(stats["levels_finished"], c.levels);
    EXPECT_GT(stats["driving_frames"].get<long long>(), c.drivingFrames);
    if (c.nearMisses) {
      EXPECT_GT(stats["near_misses"].get<int>(), 0);
    }
    EXPECT_EQ(stats["pool_growths_while_driving"], 0);
    if (stats["allocs_while_driving"].is_null()) {
      counted = false;
      continue;
    }
    EXPECT_EQ(stats["allocs_while_driving"], 0);
    EXPECT_GE(stats["driver_allocs_while_driving"].get<long long>(), 0);
  }
  if (!counted) GTEST_SKIP() << "this build does not count allocations (sanitizer)";
}

TEST(AutopilotTest, ARecordedRunReplaysExactly) {
  TempDir recorded("gapdrive-e2e");
  TempDir replayed("gapdrive-e2e");
  const std::string touches = (recorded.Path() / "touches.txt").string();
  e2e::GameRun run;
  run.frames = 1300;
  run.seed = 5;
  const std::vector<long long> frames{400, 1000, 1299};
  auto shots = [&](const std::string& prefix) {
    std::vector<std::pair<long long, std::string>> out;
    for (long long f : frames) out.emplace_back(f, prefix + std::to_string(f) + ".png");
    return out;
  };

  run.options = "--autopilot --record " + ShellQuote(touches) + " --stats " + ShellQuote((recorded.Path() / "stats.json").string());
  run.shots = shots("replay_recorded_");
  const auto first = run.Play(recorded);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string script = ReadFile(touches);
  ASSERT_NE(script.find(" down "), std::string::npos) << script;
  ASSERT_NE(script.find(" move "), std::string::npos) << script;

  run.options = "--input " + ShellQuote(touches) + " --stats " + ShellQuote((replayed.Path() / "stats.json").string());
  run.shots = shots("replay_replayed_");
  const auto second = run.Play(replayed);
  ASSERT_EQ(second.exitCode, 0) << second.output;

  EXPECT_EQ(Comparable(first.lines), Comparable(second.lines));
  for (long long f : frames) {
    const std::string a = ReadFile(e2e::Shot("replay_recorded_" + std::to_string(f) + ".png"));
    ASSERT_FALSE(a.empty()) << f;
    EXPECT_TRUE(a == ReadFile(e2e::Shot("replay_replayed_" + std::to_string(f) + ".png"))) << "frame " << f << " differs";
  }
  auto a = nlohmann::json::parse(ReadFile(recorded.Path() / "stats.json"));
  auto b = nlohmann::json::parse(ReadFile(replayed.Path() / "stats.json"));
  for (auto* stats : {&a, &b}) {
    for (const std::string& measured : e2e::MEASURED_STATS) {
      stats->erase(measured);
    }
  }
  EXPECT_EQ(a, b);
}

}  // namespace
