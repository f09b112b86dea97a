// The autopilot's run is a function of the seed and the step alone: two runs across level loads,
// one of them with the allocator told to hand out memory differently, press the same touches
// and end with the same statistics.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ReadFile;
using testing_support::ShellQuote;
using testing_support::TempDir;

// Sets a variable for the processes started while it lives (the game reads it at its start).
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Played {
  testing_support::ProcessResult result;
  std::string touches;
  nlohmann::json stats;
};

Played Play(const TempDir& data, unsigned seed, long long frames) {
  e2e::GameRun run;
  run.frames = frames;
  run.seed = seed;
  run.options = "--autopilot --render-every 60 --record " + ShellQuote((data.Path() / "touches.txt").string()) + " --stats " +
                ShellQuote((data.Path() / "stats.json").string());
  Played played{run.Play(data), ReadFile(data.Path() / "touches.txt"), {}};
  played.stats = nlohmann::json::parse(ReadFile(data.Path() / "stats.json"), nullptr, false);
  // What the machine measured, not what the game did.
  for (nlohmann::json* part : {&played.stats, &played.stats["level_10"], &played.stats["level_30"]}) {
    if (!part->is_object()) continue;
    for (const std::string& measured : e2e::MEASURED_STATS) part->erase(measured);
  }
  return played;
}

// The first line where two texts differ, both versions; empty when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string l, r;
  for (int line = 1;; ++line) {
    const bool moreLeft = static_cast<bool>(std::getline(left, l));
    const bool moreRight = static_cast<bool>(std::getline(right, r));
    if (!moreLeft && !moreRight) return {};
    if (moreLeft != moreRight || l != r) {
      return "line " + std::to_string(line) + ": '" + (moreLeft ? l : "(end)") + "' against '" + (moreRight ? r : "(end)") + "'";
    }
  }
}

TEST(AutopilotDeterminismTest, TheSameSeedPlaysTheSameAcrossLevelLoadsWhateverTheHeap) {
  // Three level loads: the new level's controller, and the dialogs shown again from their pool,
  // may come back at the addresses of the old ones or elsewhere.
  constexpr long long FRAMES = 6000;
  TempDir plain("gapdrive-e2e");
  TempDir perturbed("gapdrive-e2e");
  const Played a = Play(plain, 1, FRAMES);
  Played b;
  {
    // No per-thread cache: freed blocks are reused in another order.
    ScopedEnvironment heap("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0");
    b = Play(perturbed, 1, FRAMES);
  }
  ASSERT_EQ(a.result.exitCode, 0) << a.result.output;
  ASSERT_EQ(b.result.exitCode, 0) << b.result.output;
  ASSERT_TRUE(a.stats.is_object());
  ASSERT_GE(a.stats["levels_started"].get<int>(), 3) << a.stats.dump();
  EXPECT_NE(e2e::Find(a.result.lines, "Load Level 3 id=3"), -1) << a.result.output;

  EXPECT_EQ(a.stats, b.stats);
  ASSERT_FALSE(a.touches.empty());
  EXPECT_EQ(FirstDifference(a.touches, b.touches), "") << "the recorded touches part";
  EXPECT_EQ(a.result.lines, b.result.lines);
}

}  // namespace
