/*
 * Checks which publisher events the analytics component produces, by reading back the log file
 * that the SDK writes. The fixture puts the component on a root node in a live engine with its own
 * data folder, so each test starts with no events from another. A test calls the component or the
 * SDK directly, then Events() parses the file, one JSON object per line, into pairs that are
 * compared in order.
 */
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Paths.h"
#include "engine/platform/PublisherSdk.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::AnalyticsManager;

namespace {

class AnalyticsManagerTest : public testing_support::EngineFixture {
 protected:
  AnalyticsManagerTest() { analytics = MakeRoot()->AddComponent<AnalyticsManager>(); }

  /// The publisher SDK's recorded events as (event, level or -1).
  std::vector<std::pair<std::string, int>> Events() const {
    // The whole file is read anew on each call, so the result covers everything since the test
    // began. A line that is not valid JSON throws from parse and fails the test.
    std::vector<std::pair<std::string, int>> out;
    std::istringstream lines(testing_support::ReadFile(engine::Paths::DataDir() / engine::PublisherSdk::LOG_FILE));
    std::string line;
    while (std::getline(lines, line)) {
      auto json = nlohmann::json::parse(line);
      EXPECT_TRUE(json["params"].is_object());
      // Events without a level get -1, which keeps them apart from an event that carries a real
      // one.
      out.emplace_back(json["event"], json.value("level", -1));
    }
    return out;
  }

  AnalyticsManager* analytics = nullptr;
};

TEST_F(AnalyticsManagerTest, ProgressionMomentsBecomePublisherEvents) {
  analytics->FirstStart();
  analytics->OnLevelStarted(4);
  analytics->OnLevelFailed(4);
  analytics->OnLevelContinue(4);
  analytics->OnLevelFinished(5);  // the run loop already raised the counter past level 4: 5 is reached
  // OnLevelContinue adds nothing to the list, while OnLevelFinished adds two entries, the new
  // level before the completed mission.
  const std::vector<std::pair<std::string, int>> expected{{"level_up", 1},       {"mission_started", 4},
                                                          {"mission_failed", -1}, {"level_up", 5},
                                                          {"mission_completed", -1}};
  EXPECT_EQ(Events(), expected);
  EXPECT_TRUE(log.Has("PublisherSdk.LevelUp 1"));
  EXPECT_TRUE(log.Has("PublisherSdk.MissionStarted 4"));
  EXPECT_TRUE(log.Has("PublisherSdk.MissionFailed"));
  EXPECT_TRUE(log.Has("PublisherSdk.MissionCompleted"));
  EXPECT_EQ(AnalyticsManager::Instance(), analytics);
}

TEST_F(AnalyticsManagerTest, SetupIsRecordedAndRemembered) {
  // Clears the remembered state first, so the check for "not set up" holds whatever ran earlier in
  // the process.
  engine::PublisherSdk::Reset();
  EXPECT_FALSE(engine::PublisherSdk::IsSetUp());
  engine::PublisherSdk::Setup();
  EXPECT_TRUE(engine::PublisherSdk::IsSetUp());
  EXPECT_EQ(Events(), (std::vector<std::pair<std::string, int>>{{"setup", -1}}));
}

}  // namespace
