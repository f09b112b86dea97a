// A run interrupted by the system: sent to the background, or ended by a signal as a phone ends
// a background app. The coins on the counter are kept at once, and the next start shows them;
// the end of the run afterwards does not pay them again.

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/e2e/GameRun.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// The coin counter's amount in a trace line.
int Counter(const nlohmann::json& frame) { return frame["coins"].get<int>() + frame["run_coins"].get<int>(); }

// The autopilot has collected coins of level 1 but not finished it by then.
constexpr long long INTERRUPT_FRAME = 700;

struct Signal {
  const char* name;
  int number;
};

class SignalTest : public ::testing::TestWithParam<Signal> {};

TEST_P(SignalTest, TheCoinsOnTheCounterAreSavedBeforeTheGameGoesAndTheNextStartShowsThem) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 20000;  // the signal ends the run long before
  run.shots = {{INTERRUPT_FRAME, std::string("interrupted_") + GetParam().name + ".png"}};
  run.options = e2e::TraceOption(data) + " --autopilot --render-every 30";
  bool signalled = false;
  const auto result = testing_support::RunProcessSignalledAfter(
      GAPDRIVE_EXE, run.Arguments(data), "Screenshot " + e2e::Shot(run.shots[0].second).string(), GetParam().number, signalled);
  ASSERT_TRUE(signalled) << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string missing = e2e::MissingInOrder(
      result.lines, {"Quit on signal " + std::to_string(GetParam().number), "OnApplicationPause True", "PAUSED",
                     "#ControllerModel# Save Game"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << result.output;

  const auto trace = e2e::ReadTrace(data);
  ASSERT_GT(trace.size(), static_cast<size_t>(INTERRUPT_FRAME));
  ASSERT_LT(trace.size(), 20000u);
  const auto& last = trace.back();
  ASSERT_EQ(last["state"], "RUNNING") << last.dump();
  ASSERT_GT(last["run_coins"].get<int>(), 0) << "no coins collected to keep";
  const auto save = e2e::SavedGame(data);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save.value("coins", -1), Counter(last));

  // The next start holds them in the wallet.
  e2e::GameRun again;
  again.frames = 200;
  again.options = e2e::TraceOption(data, "again.jsonl");
  ASSERT_EQ(again.Play(data).exitCode, 0);
  const auto next = e2e::ReadTrace(data, "again.jsonl");
  const long long menu = e2e::FirstFrame(next, "state", "MENU");
  ASSERT_GE(menu, 0);
  EXPECT_EQ(next[menu]["coins"], Counter(last));
  EXPECT_EQ(next[menu]["run_coins"], 0);
}

INSTANTIATE_TEST_SUITE_P(InterruptionTest, SignalTest,
                         ::testing::Values(Signal{"sigterm", SIGTERM}, Signal{"sigint", SIGINT}),
                         [](const ::testing::TestParamInfo<Signal>& info) { return std::string(info.param.name); });

TEST(InterruptionTest, SentToTheBackgroundTheCoinsAreKeptAndTheEndOfTheRunDoesNotPayThemAgain) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 2000;
  run.options = e2e::TraceOption(data) + " --autopilot --render-every 30 " +
                e2e::Script(data, "system.txt", std::to_string(INTERRUPT_FRAME) + " pause\n" + std::to_string(INTERRUPT_FRAME + 30) + " resume\n");
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  ASSERT_EQ(trace.size(), 2000u);

  const auto& before = trace[INTERRUPT_FRAME - 1];
  const auto& paused = trace[INTERRUPT_FRAME];
  ASSERT_EQ(before["state"], "RUNNING");
  ASSERT_GT(before["run_coins"].get<int>(), 0) << "no coins collected to keep";
  EXPECT_EQ(paused["state"], "PAUSED");
  EXPECT_EQ(paused["coins"], Counter(before));
  EXPECT_EQ(paused["run_coins"], 0);

  // The autopilot resumes through the pause menu and the run ends, by a crash or at the finish.
  // The save never holds more than the counter shows and the counter only ever grows: the coins
  // kept at the pause are not paid a second time. A crash saves the counter as it stands.
  const long long death = e2e::FirstFrame(trace, "state", "DEATH", INTERRUPT_FRAME);
  const long long finish = e2e::FirstFrame(trace, "state", "FINISH", INTERRUPT_FRAME);
  ASSERT_TRUE(death >= 0 || finish >= 0) << "the run did not end";
  for (size_t f = 1; f < trace.size(); ++f) {
    ASSERT_GE(trace[f]["run_coins"].get<int>(), 0) << trace[f].dump();
    ASSERT_GE(Counter(trace[f]), Counter(trace[f - 1])) << trace[f].dump();
  }
  if (death >= 0 && (finish < 0 || death < finish)) {
    EXPECT_EQ(trace[death]["run_coins"], 0) << trace[death].dump();
    EXPECT_GE(trace[death]["coins"].get<int>(), Counter(before));
  }
  EXPECT_LE(e2e::SavedGame(data).value("coins", -1), Counter(trace.back()));
  EXPECT_GE(e2e::SavedGame(data).value("coins", -1), Counter(before));
}

// Level 1 finishes without a touch. The level is done and saved as done from the finish on, but
// its reward is paid only from the reward card: sent away before the card opens (the level's
// banner shows) or while it waits for Claim, the reward must be kept all the same.
struct SentAwayAt {
  const char* name;
  long long frame;
  const char* dialog;  // on top by then
};

class RewardInterruptionTest : public ::testing::TestWithParam<SentAwayAt> {};

TEST_P(RewardInterruptionTest, SentAwayAfterTheFinishTheRewardIsSavedAndTheNextStartHasIt) {
  const long long at = GetParam().frame;
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = at + 30;
  run.options = e2e::TraceOption(data) + " --render-every 1000 " +
                e2e::Script(data, "card.txt", e2e::Tap(150, e2e::WIDTH / 2, e2e::HEIGHT * 3 / 4) + std::to_string(at) + " pause\n");
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  ASSERT_EQ(trace.size(), static_cast<size_t>(run.frames));
  const auto& card = trace[at - 1];
  ASSERT_EQ(card["dialog"], GetParam().dialog) << card.dump();
  ASSERT_EQ(card["level"], 2) << "the finish has raised the level counter";
  const auto save = e2e::SavedGame(data);
  EXPECT_EQ(save.value("level", -1), 2);
  const int paid = save.value("coins", -1) - Counter(card);
  EXPECT_GT(paid, 0) << "the reward on the card is in the save\n" << result.output;

  e2e::GameRun again;
  again.frames = 200;
  again.options = e2e::TraceOption(data, "again.jsonl");
  ASSERT_EQ(again.Play(data).exitCode, 0);
  const auto next = e2e::ReadTrace(data, "again.jsonl");
  for (const auto& frame : next) ASSERT_GE(frame["run_coins"].get<int>(), 0) << "a boot with a save: " << frame.dump();
  const long long menu = e2e::FirstFrame(next, "state", "MENU");
  ASSERT_GE(menu, 0);
  EXPECT_EQ(next[menu]["coins"], Counter(card) + paid);
  EXPECT_EQ(next[menu]["level"], 2);
}

INSTANTIATE_TEST_SUITE_P(InterruptionTest, RewardInterruptionTest,
                         ::testing::Values(SentAwayAt{"banner", 1560, "LevelFinishDialog"}, SentAwayAt{"card", 1700, "DialogLevelEnd"}),
                         [](const ::testing::TestParamInfo<SentAwayAt>& info) { return std::string(info.param.name); });

}  // namespace
