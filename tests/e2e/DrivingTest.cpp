// The driving as a player feels it, read from the per-frame trace of the real binary: presses
// that must not steer, the road's edges, the speed a run starts at, and the same run at
// different frame rates. Positions are pixels on the 270 x 480 screen the tests play on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/DefinitionLoad.h"
#include "data/WWWCached.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

constexpr int PAUSE_X = 25, PAUSE_Y = 25;
constexpr int MIDDLE_X = 135, MIDDLE_Y = 240;
// The start screen takes its press once it has faded in.
constexpr long long START = 160;
constexpr const char* QUIET = " --render-every 100000";

// Frames of the trace from `from` on whose state is `state`; the first such frame, or -1.
long long FirstInState(const std::vector<nlohmann::json>& trace, const std::string& state, long long from = 0) {
  for (const auto& line : trace) {
    if (line.is_object() && line["frame"].get<long long>() >= from && line["state"] == state) return line["frame"].get<long long>();
  }
  return -1;
}

const nlohmann::json& At(const std::vector<nlohmann::json>& trace, long long frame) {
  static const nlohmann::json none;
  for (const auto& line : trace) {
    if (line.is_object() && line["frame"].get<long long>() == frame) return line;
  }
  return none;
}

// A drag from (x0, y) to (x1, y) over `frames` frames starting at `frame`, released after.
std::string Drag(long long frame, int x0, int x1, int y, int frames = 10) {
  std::string script = std::to_string(frame) + " down " + std::to_string(x0) + " " + std::to_string(y) + "\n";
  for (int i = 1; i <= frames; ++i) {
    script += std::to_string(frame + i) + " move " + std::to_string(x0 + (x1 - x0) * i / frames) + " " + std::to_string(y) + "\n";
  }
  return script + std::to_string(frame + frames + 1) + " up " + std::to_string(x1) + " " + std::to_string(y) + "\n";
}

struct PressCase {
  const char* name;
  std::string script;  // after the start tap
  long long still;     // from this frame on, nothing the script does may move the car sideways
};

class PressesDoNotSteerTest : public ::testing::TestWithParam<PressCase> {};

// Only drags steer: a press that resumes from pause, or a press right after a release, starts a
// new drag and moves the car not at all, however far it is from where the last finger was.
TEST_P(PressesDoNotSteerTest, TheCarStaysWhereTheLastDragLeftIt) {
  const PressCase& c = GetParam();
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 420;
  run.options = e2e::Script(data, "touches.txt", e2e::Tap(START, MIDDLE_X, MIDDLE_Y) + c.script) + " " + e2e::TraceOption(data) + QUIET;
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  const nlohmann::json& before = At(trace, c.still);
  ASSERT_TRUE(before.is_object() && before["x"].is_number()) << "no trace line at frame " << c.still;
  const float x = before["x"].get<float>();
  for (const auto& line : trace) {
    if (!line.is_object() || line["frame"].get<long long>() < c.still || line["state"] == "NONE") continue;
    ASSERT_NEAR(line["x"].get<float>(), x, 1e-3f) << "frame " << line["frame"] << " (" << c.name << ")";
  }
  // The run went on after the press: it was a run, not a pause that never ended.
  EXPECT_EQ(trace.back()["state"], "RUNNING");
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressesDoNotSteerTest,
    ::testing::Values(
        // Paused from the top-left button, resumed by a tap in the lower right and in the lower left.
        PressCase{"resume_right", e2e::Tap(250, PAUSE_X, PAUSE_Y) + e2e::Tap(320, 250, 420), 240},
        PressCase{"resume_left", e2e::Tap(250, PAUSE_X, PAUSE_Y) + e2e::Tap(320, 10, 420), 240},
        // A drag to the right, released, and a press far to the left on the very next frame.
        PressCase{"press_after_release", Drag(220, 135, 165, 400) + e2e::Tap(232, 10, 400), 231}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

namespace fs = std::filesystem;
using Morvane::Utils::WWWCached;

// The shipped level table with level 1's traffic at `trafficSpeed` x its minimum speed, cached
// in the data folder as a download would be.
void CacheLevelOneTraffic(const TempDir& data, const std::string& trafficSpeed) {
  const fs::path shipped = fs::path(GAPDRIVE_TEST_VECTORS).parent_path().parent_path() / "resources" / "Definitions" / "LevelsCONTROL";
  std::istringstream in(testing_support::ReadFile(shipped));
  std::string text, line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() > 8 && cells[1] == "1") cells[8] = trafficSpeed;
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
    text += "\n";
  }
  data.Write("data/cache/cached/" + WWWCached::SHA1(DefinitionLoad::UpdateUrl("LevelsCONTROL")), text);
}

// On the start screen the car keeps behind slower traffic, below the level's minimum speed; the
// run itself starts within the level's range, not at the speed of the car it followed.
TEST(RunStartSpeedTest, TheRunStartsWithinTheLevelsSpeedRange) {
  TempDir data("gapdrive-e2e");
  CacheLevelOneTraffic(data, "0.6");
  e2e::GameRun run;
  run.frames = 660;
  run.options = e2e::Script(data, "touches.txt", e2e::Tap(600, MIDDLE_X, MIDDLE_Y)) + " " + e2e::TraceOption(data) + QUIET;
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  const long long started = FirstInState(trace, "RUNNING");
  ASSERT_GT(started, 0) << result.output;
  float slowest = 1e9f;
  for (const auto& line : trace) {
    if (line.is_object() && line["state"] == "MENU") slowest = std::min(slowest, line["speed"].get<float>());
  }
  ASSERT_LT(slowest, 16.0f) << "the start screen's car never caught up with the slow traffic";
  const float speed = At(trace, started)["speed"].get<float>();
  EXPECT_GE(speed, 16.0f);
  EXPECT_LE(speed, 30.0f);
}

}  // namespace
