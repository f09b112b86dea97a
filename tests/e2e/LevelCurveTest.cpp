// The first levels teach steering: a player who only taps (never drags) gets through the two
// tutorial levels and crashes from level 3 on, where obstacles close the middle of the road.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ReadFile;
using testing_support::ShellQuote;
using testing_support::TempDir;

// Taps in the middle of the screen twice a second: the first starts the run, none steers.
std::string Taps(long long frames) {
  std::string script;
  for (long long frame = 150; frame + 1 < frames; frame += 30) script += e2e::Tap(frame, e2e::WIDTH / 2, e2e::HEIGHT * 5 / 8);
  return script;
}

TEST(LevelCurveTest, APlayerWhoNeverSteersFinishesTheTutorialLevelsAndCrashesFromLevelThree) {
  struct Case {
    int level;
    unsigned seed;
    bool finishes;
  };
  // A run that never steers gets through an obstacle only when it is the gate, which leaves the
  // middle open (one obstacle in nine): these seeds draw others, as most do.
  const Case cases[] = {{1, 1, true}, {1, 4, true}, {2, 2, true}, {2, 3, true}, {3, 1, false}, {3, 4, false}, {4, 3, false}, {7, 1, false},
                        {30, 2, false}, {60, 3, false}};
  constexpr long long FRAMES = 2400;
  for (const Case& c : cases) {
    TempDir data("gapdrive-e2e");
    e2e::GameRun run;
    run.frames = FRAMES;
    run.seed = c.seed;
    run.options = "--level " + std::to_string(c.level) + " --render-every 60 " + e2e::Script(data, "taps.txt", Taps(FRAMES)) +
                  " --stats " + ShellQuote((data.Path() / "stats.json").string());
    const auto result = run.Play(data);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto stats = nlohmann::json::parse(ReadFile(data.Path() / "stats.json"));
    ASSERT_GE(stats["levels_started"].get<int>(), 1) << "level " << c.level;
    if (c.finishes) {
      EXPECT_EQ(stats["deaths"], 0) << "level " << c.level << " seed " << c.seed;
      EXPECT_EQ(stats["levels_finished"], 1) << "level " << c.level << " seed " << c.seed;
    } else {
      EXPECT_GE(stats["deaths"].get<int>(), 1) << "level " << c.level << " seed " << c.seed;
      EXPECT_EQ(stats["levels_finished"], 0) << "level " << c.level << " seed " << c.seed;
    }
  }
}

}  // namespace
