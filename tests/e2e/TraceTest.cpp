// The per-frame trace (--trace): one JSON object a frame that follows the run as the log does,
// and that is the same whether frames are drawn or skipped, headless or in a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

constexpr int PAUSE_X = 25, PAUSE_Y = 25;
constexpr int MIDDLE_X = 135, MIDDLE_Y = 240;

// The states of the trace with repeats collapsed: the order the run went through them.
std::vector<std::string> Phases(const std::vector<nlohmann::json>& trace) {
  std::vector<std::string> phases;
  for (const auto& frame : trace) {
    const std::string state = frame.is_object() ? frame.value("state", std::string("?")) : std::string("?");
    if (phases.empty() || phases.back() != state) phases.push_back(state);
  }
  return phases;
}

TEST(TraceTest, OneLinePerFrameFollowsTheStartThePauseAndTheResume) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 420;
  run.options = e2e::TraceOption(data) + " " +
                e2e::Script(data, "touches.txt", e2e::Tap(200, MIDDLE_X, MIDDLE_Y) + e2e::Tap(300, PAUSE_X, PAUSE_Y) +
                                                     e2e::Tap(360, MIDDLE_X, MIDDLE_Y));
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  ASSERT_EQ(trace.size(), 420u);
  for (size_t i = 0; i < trace.size(); ++i) {
    ASSERT_TRUE(trace[i].is_object()) << "line " << i + 1;
    EXPECT_EQ(trace[i].value("frame", -1ll), static_cast<long long>(i));
    for (const char* key : {"state", "level", "x", "speed", "distance", "coins", "run_coins", "near_misses", "immortal", "dialog"}) {
      ASSERT_TRUE(trace[i].contains(key)) << key << " in line " << i + 1;
    }
  }
  EXPECT_EQ(Phases(trace), (std::vector<std::string>{"NONE", "MENU", "RUNNING", "PAUSED", "RUNNING"}));

  // The press and the release are one frame apart: the start screen and the resume act on the
  // press, the pause button on the release.
  const long long running = e2e::FirstFrame(trace, "state", "RUNNING");
  const long long paused = e2e::FirstFrame(trace, "state", "PAUSED");
  const long long resumed = e2e::FirstFrame(trace, "state", "RUNNING", paused);
  EXPECT_EQ(running, 200);
  EXPECT_EQ(paused, 301);
  EXPECT_GE(resumed, 360);
  EXPECT_LE(resumed, 361);
  EXPECT_EQ(trace[running - 1]["dialog"], "Tutorial");
  EXPECT_EQ(trace[paused - 1]["dialog"], "");
  EXPECT_EQ(trace[running]["level"], 1);

  // Driving, the distance grows; paused, the car and the road stand still.
  EXPECT_GT(trace[paused - 1]["distance"].get<double>(), trace[running + 10]["distance"].get<double>());
  for (long long f = paused; f < resumed; ++f) {
    EXPECT_EQ(trace[f]["distance"], trace[paused]["distance"]) << "frame " << f;
    EXPECT_EQ(trace[f]["x"], trace[paused]["x"]) << "frame " << f;
  }
  EXPECT_GT(trace.back()["distance"].get<double>(), trace[resumed]["distance"].get<double>());
  // Before a level is loaded nothing of a run is known.
  EXPECT_EQ(trace[0]["state"], "NONE");
  EXPECT_TRUE(trace[0]["x"].is_null());
}

TEST(TraceTest, TheTraceIsTheSameDrawnEveryFrameSkippingFramesAndInAWindow) {
  struct Case {
    const char* name;
    bool headless;
    const char* options;
  };
  std::vector<std::string> traces;
  for (const Case& c : {Case{"every frame", true, ""}, Case{"one frame in 30", true, "--render-every 30"},
                        Case{"window", false, ""}}) {
    TempDir data("gapdrive-e2e");
    e2e::GameRun run;
    run.frames = 900;
    run.headless = c.headless;
    run.options = e2e::TraceOption(data) + " --autopilot " + c.options;
    const auto result = run.Play(data);
    ASSERT_EQ(result.exitCode, 0) << c.name << "\n" << result.output;
    traces.push_back(ReadFile(data.Path() / "trace.jsonl"));
    ASSERT_FALSE(traces.back().empty()) << c.name;
    EXPECT_EQ(traces.back(), traces.front()) << c.name;
  }
  // The autopilot drove: the trace saw the car move across the road.
  TempDir data("gapdrive-e2e");
  data.Write("trace.jsonl", traces.front());
  double left = 0.0, right = 0.0;
  for (const auto& frame : e2e::ReadTrace(data)) {
    if (!frame["x"].is_number()) continue;
    left = std::min(left, frame["x"].get<double>());
    right = std::max(right, frame["x"].get<double>());
  }
  EXPECT_GT(right - left, 1.0);
}

}  // namespace
