// The autopilot as a player of the whole game: with coins enough it visits the car shop from the
// start screen's badge and buys a car, the progress survives a restart, and drawing one frame in
// N leaves the run itself untouched.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ReadFile;
using testing_support::ShellQuote;
using testing_support::TempDir;
using e2e::SavedGame;
using e2e::WriteSave;

// The first car bought costs 200 (the prices table); a level-1 save with a little more shows the
// badge on the first start screen.
constexpr int START_COINS = 250;
constexpr int FIRST_CAR_PRICE = 200;
// The car the player model gives on a first start.
constexpr int STARTER_CAR = 3;

nlohmann::json Stats(const TempDir& data) { return nlohmann::json::parse(ReadFile(data.Path() / "stats.json"), nullptr, false); }

std::string StatsOption(const TempDir& data) { return " --stats " + ShellQuote((data.Path() / "stats.json").string()); }

// The id of the car in the log's "Buy Car: CarDef id=N ..." line; -1 without one.
int BoughtCarId(const std::vector<std::string>& lines) {
  const std::string prefix = "#ControllerModel# Buy Car: CarDef id=";
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) return std::stoi(line.substr(prefix.size()));
  }
  return -1;
}

TEST(AutopilotShopTest, BuysACarFromTheBadgeAndASecondBootRestoresTheProgress) {
  TempDir data("gapdrive-e2e");
  WriteSave(data, {{"level", 1}, {"coins", START_COINS}});
  e2e::GameRun run;
  run.frames = 8000;  // a cap: the run stops at the second level's start
  run.options = "--autopilot --render-every 30 --stop-after-levels 1" + StatsOption(data);
  run.shots = {{450, "autopilot_shop_roulette.png"}};
  const auto first = run.Play(data);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_FALSE(first.Contains("Exception")) << first.output;

  const std::string missing = e2e::MissingInOrder(
      first.lines, {"#Tutorial# Tutorial.Init", "#ControllerModel# Car bought", "#Tutorial# Tutorial.Init", "RUNNING",
                    "FinishLevel()", "Load Level 2 id=2", "#ControllerModel# Save Game"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << first.output;
  EXPECT_EQ(e2e::Count(first.lines, "#ControllerModel# Car bought"), 1) << first.output;
  const int bought = BoughtCarId(first.lines);
  ASSERT_GT(bought, 0) << first.output;

  const auto stats = Stats(data);
  ASSERT_TRUE(stats.is_object()) << first.output;
  EXPECT_EQ(stats["levels_finished"], 1);
  EXPECT_EQ(stats["cars_owned"], 2);
  const auto save = SavedGame(data);
  ASSERT_TRUE(save.is_object()) << first.output;
  EXPECT_EQ(save["level"], 2);
  EXPECT_EQ(save["carsOwned"], nlohmann::json::array({STARTER_CAR, bought}));
  // The run stops right after the level start saved: the save holds what the player has.
  EXPECT_EQ(save["coins"], stats["coins"]);
  // Level 1 pays far less than a car: coins above the start would mean the price was not spent.
  EXPECT_LT(save["coins"].get<int>(), START_COINS);
  EXPECT_GT(save["coins"].get<int>(), START_COINS - FIRST_CAR_PRICE);

  e2e::GameRun again;
  again.frames = 120;
  again.options = StatsOption(data);
  const auto second = again.Play(data);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(second.HasLine("#ControllerModel# Loaded SaveGame")) << second.output;
  EXPECT_TRUE(second.HasLine("Load Level 2 id=2")) << second.output;
  const auto restored = Stats(data);
  EXPECT_EQ(restored["coins"], save["coins"]);
  EXPECT_EQ(restored["cars_owned"], 2);
  EXPECT_EQ(restored["level"], 2);
  EXPECT_EQ(SavedGame(data)["carsOwned"], save["carsOwned"]);
}

// The log with each screenshot line naming the shot without the run's prefix, so that two runs
// that keep the same frames under different names log alike.
std::vector<std::string> Comparable(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  const std::string shotLine = "Screenshot " + e2e::Shot(prefix).string();
  for (const std::string& line : lines) {
    out.push_back(line.starts_with(shotLine) ? "Screenshot " + line.substr(shotLine.size()) : line);
  }
  return out;
}

TEST(AutopilotShopTest, DrawingOneFrameInThirtyLeavesThePicturesTheLogAndTheStatisticsAsTheyAre) {
  TempDir everyFrame("gapdrive-e2e");
  TempDir oneInThirty("gapdrive-e2e");
  e2e::GameRun run;
  // The start screen, the shop's roulette and its end, and the first seconds of driving.
  run.frames = 1000;
  run.seed = 5;
  // Frames a run drawing one in thirty draws either way: multiples of 30, and screenshot frames
  // (911 is no multiple of 30), each compared pixel for pixel with the run drawing every frame.
  const std::vector<long long> frames = {150, 450, 600, 911};
  auto play = [&](const TempDir& data, const std::string& options, const std::string& prefix) {
    WriteSave(data, {{"level", 1}, {"coins", START_COINS}});
    run.options = "--autopilot" + options + StatsOption(data);
    run.shots.clear();
    for (long long frame : frames) run.shots.emplace_back(frame, prefix + std::to_string(frame) + ".png");
    return run.Play(data);
  };
  const auto drawn = play(everyFrame, "", "render_every_1_");
  ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
  const auto skipped = play(oneInThirty, " --render-every 30", "render_every_30_");
  ASSERT_EQ(skipped.exitCode, 0) << skipped.output;

  ASSERT_TRUE(drawn.HasLine("#ControllerModel# Car bought")) << drawn.output;
  ASSERT_TRUE(drawn.HasLine("RUNNING")) << drawn.output;
  EXPECT_EQ(Comparable(drawn.lines, "render_every_1_"), Comparable(skipped.lines, "render_every_30_"));
  for (long long frame : frames) {
    const std::string picture = ReadFile(e2e::Shot("render_every_1_" + std::to_string(frame) + ".png"));
    ASSERT_GT(picture.size(), 8u) << "frame " << frame;
    EXPECT_EQ(picture.substr(1, 3), "PNG");
    // The same encoder writes the same file for the same pixels.
    EXPECT_TRUE(picture == ReadFile(e2e::Shot("render_every_30_" + std::to_string(frame) + ".png")))
        << "frame " << frame << " differs";
  }

  auto a = Stats(everyFrame);
  auto b = Stats(oneInThirty);
  ASSERT_TRUE(a.is_object() && b.is_object());
  for (auto* stats : {&a, &b}) {
    for (const std::string& measured : e2e::MEASURED_STATS) {
      ASSERT_TRUE(stats->contains(measured)) << measured;
      stats->erase(measured);
    }
  }
  EXPECT_EQ(a, b);
  EXPECT_EQ(a["frames"], run.frames);
}

}  // namespace
