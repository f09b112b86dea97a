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

namespace {

// The longest stretch of consecutive RUNNING frames whose trace has `key` above 0, leaving out
// a stretch that ends in the crash (the bodies' boxes may meet a frame or two before the
// turned car's body does).
int LongestRun(const std::vector<nlohmann::json>& trace, const std::string& key) {
  int longest = 0, current = 0;
  for (const auto& line : trace) {
    const bool hit = line.is_object() && line["state"] == "RUNNING" && line[key].is_number() && line[key].get<int>() > 0;
    if (hit) {
      ++current;
      continue;
    }
    if (!(line.is_object() && line["state"] == "DEATH")) longest = std::max(longest, current);
    current = 0;
  }
  return std::max(longest, current);
}

// RUNNING frames slower than `speed`.
int FramesBelow(const std::vector<nlohmann::json>& trace, float speed) {
  int frames = 0;
  for (const auto& line : trace) {
    if (line.is_object() && line["state"] == "RUNNING" && line["speed"].is_number() && line["speed"].get<float>() < speed) ++frames;
  }
  return frames;
}

// Frames of any state (the run, its crash, the victory lap) whose trace has `key` above 0.
int FramesOnTheRoadWith(const std::vector<nlohmann::json>& trace, const std::string& key) {
  return static_cast<int>(
      std::count_if(trace.begin(), trace.end(), [&](const auto& l) { return l.is_object() && l[key].is_number() && l[key].template get<int>() > 0; }));
}

// The car weaves across the whole road at the slowest speed, through traffic slower still:
// it meets cars side on and from behind, and each slow contact bumps and parts the two bodies
// within the frame.
TEST(SlowContactTest, ACarSteeredIntoTrafficNeverStaysInsideIt) {
  TempDir data("gapdrive-e2e");
  CacheLevelOneTraffic(data, "0.6");
  std::string script = e2e::Tap(START, MIDDLE_X, MIDDLE_Y) + "200 down 135 300\n";
  // Slow down to the minimum first, then sweep edge to edge, two pixels a frame.
  long long frame = 201;
  for (int y = 300; y >= 240; y -= 6) script += std::to_string(frame++) + " move 135 " + std::to_string(y) + "\n";
  int x = 135;
  for (int pass = 0; pass < 5; ++pass) {
    const int target = pass % 2 == 0 ? 265 : 5;
    while (x != target) {
      x += target > x ? 2 : -2;
      script += std::to_string(frame++) + " move " + std::to_string(x) + " 240\n";
    }
  }
  script += std::to_string(frame) + " up " + std::to_string(x) + " 240\n";
  e2e::GameRun run;
  run.frames = frame + 10;
  run.options = e2e::Script(data, "touches.txt", script) + " " + e2e::TraceOption(data) + QUIET;
  run.shots = {};
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  EXPECT_EQ(e2e::Count(result.lines, "Death() True"), 0) << "slow contacts bump, they do not crash";
  // A bump slows the car below the level's minimum of 16; without one the test shows nothing.
  EXPECT_GT(FramesBelow(trace, 16.0f), 0) << "the sweep never met a car";
  EXPECT_LE(LongestRun(trace, "cars_in_player"), 1);
  EXPECT_EQ(trace.back()["state"], "RUNNING");
}

// Level 3 above its safe speed, the car thrown from edge to edge of the road in single frames
// (the finger crosses the whole screen between two frames) until it meets a car on the way: the
// move stops at that car's side and crashes there, in the frame of the drag. No move carries the
// car through a car, or leaves it inside one.
TEST(SweptSteeringTest, AOneFrameDragAcrossTheRoadCrashesAtTheSideOfTheFirstCarOnTheWay) {
  TempDir data("gapdrive-e2e");
  constexpr long long FIRST = 240, EVERY = 20;
  std::string script = e2e::Tap(150, MIDDLE_X, 350) + "200 down 135 350\n205 move 135 320\n210 move 135 290\n215 up 135 290\n";
  for (long long frame = FIRST, n = 0; frame < 1200; frame += EVERY, ++n) {
    const int from = n % 2 == 0 ? 265 : 5, to = 270 - from;
    script += std::to_string(frame) + " down " + std::to_string(from) + " 350\n" + std::to_string(frame + 1) + " move " +
              std::to_string(to) + " 350\n" + std::to_string(frame + 2) + " up " + std::to_string(to) + " 350\n";
  }
  e2e::GameRun run;
  run.frames = 1200;
  run.options = "--level 3 " + e2e::Script(data, "touches.txt", script) + " " + e2e::TraceOption(data) + QUIET;
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  const long long crash = FirstInState(trace, "DEATH");
  ASSERT_GT(crash, FIRST) << "the car never met another";
  EXPECT_EQ((crash - FIRST) % EVERY, 1) << "judged in the frame of the drag, not frames later";
  // Each drag goes from one edge to the other: the crash leaves the car short of the far one.
  const float target = (crash - FIRST) / EVERY % 2 == 0 ? -3.3f : 3.3f;
  EXPECT_GT(std::abs(At(trace, crash)["x"].get<float>() - target), 0.5f) << "stopped at the side of the car on the way";
  EXPECT_EQ(FramesOnTheRoadWith(trace, "cars_in_player"), 0);
}

// Levels with roadblocks, toll gates, cones and roadworks, played by the autopilot to the finish
// and into the victory lap, where the traffic is carried on at the player's pace: no traffic car
// ever stands inside an obstacle (it brakes for it or changes lane), the player's car never
// stays inside a traffic car, and in the lap the two never meet.
struct TrafficRun {
  int level;
  unsigned seed;
};

class RoadblockTrafficTest : public ::testing::TestWithParam<TrafficRun> {};

TEST_P(RoadblockTrafficTest, TrafficNeverDrivesIntoARoadblock) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 3000;
  run.seed = GetParam().seed;
  run.options = "--autopilot --level " + std::to_string(GetParam().level) + " " + e2e::TraceOption(data) + QUIET;
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  ASSERT_GT(std::count_if(trace.begin(), trace.end(), [](const auto& l) { return l.is_object() && l["state"] == "RUNNING"; }), 600);
  EXPECT_EQ(FramesOnTheRoadWith(trace, "cars_in_obstacles"), 0);
  EXPECT_LE(LongestRun(trace, "cars_in_player"), 1);
  // No contact is judged in the lap: nothing may part the bodies there, so they never meet.
  const auto lapOverlaps = std::count_if(trace.begin(), trace.end(), [](const auto& l) {
    return l.is_object() && l["state"] == "FINISH" && l["cars_in_player"].is_number() && l["cars_in_player"].template get<int>() > 0;
  });
  EXPECT_EQ(lapOverlaps, 0) << "the player's car and a traffic car overlap in the victory lap";
}

INSTANTIATE_TEST_SUITE_P(Levels, RoadblockTrafficTest,
                         ::testing::Values(TrafficRun{4, 1}, TrafficRun{22, 1}, TrafficRun{3, 1}, TrafficRun{10, 2}, TrafficRun{14, 1},
                                           TrafficRun{17, 1}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed); });

// The player's car runs slowly into a traffic car that stands at a roadblock in its lane: the
// car has nowhere to go, so it is not shoved into the roadblock; the player's car has run into
// the roadblock and crashes.
TEST(WedgedTrafficTest, ACarStandingAtARoadblockIsNeverShovedIntoIt) {
  struct Rammed {
    const char* name;
    int level;
    unsigned seed;
    std::string script;
  };
  const std::vector<Rammed> cases = {
      {"cones, steered into the middle lanes", 4, 2, e2e::Tap(140, MIDDLE_X, 300) + "150 down 135 350\n160 move 90 350\n"},
      {"roadworks, straight on", 3, 1, e2e::Tap(140, MIDDLE_X, 300)},
  };
  for (const Rammed& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data("gapdrive-e2e");
    e2e::WriteSave(data, {{"level", c.level}, {"coins", 0}});
    e2e::GameRun run;
    run.frames = 700;
    run.seed = c.seed;
    run.options = e2e::Script(data, "touches.txt", c.script) + " " + e2e::TraceOption(data) + QUIET;
    const auto result = run.Play(data);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto trace = e2e::ReadTrace(data);
    EXPECT_EQ(FramesOnTheRoadWith(trace, "cars_in_obstacles"), 0);
    EXPECT_LE(LongestRun(trace, "cars_in_player"), 1);
    EXPECT_EQ(e2e::Count(result.lines, "Death() True"), 1) << "the player's car ran into the roadblock behind the car";
  }
}

// The same touches in seconds at 30, 60 and 120 frames a second play the same run: the car ends
// at the same place across, has driven as far, and finishes the level at the same time.
TEST(FrameRateRunTest, TheSameTouchesInSecondsPlayTheSameRunAtAnyFrameRate) {
  struct Played {
    float xAfterDrag = 0.0f;
    float distanceAtFiveSeconds = 0.0f;
    double finishSeconds = -1.0;
  };
  auto play = [](int fps) {
    TempDir data("gapdrive-e2e");
    // A quiet first level: no traffic to meet, so the run is the car's own.
    e2e::GameRun run;
    run.fixedDt = std::to_string(1.0 / fps);
    auto at = [fps](double seconds) { return static_cast<long long>(std::llround(seconds * fps)); };
    // Start at 3 s; at 4 s a drag right and up over half a second; hold to the end of the level.
    std::string script = e2e::Tap(at(3.0), MIDDLE_X, MIDDLE_Y) + std::to_string(at(4.0)) + " down 100 300\n";
    const long long steps = at(4.5) - at(4.0);
    for (long long i = 1; i <= steps; ++i) {
      script += std::to_string(at(4.0) + i) + " move " + std::to_string(100 + 60 * i / steps) + " " + std::to_string(300 - 40 * i / steps) + "\n";
    }
    script += std::to_string(at(30.0)) + " up 160 260\n";
    run.frames = at(30.0);
    run.options = e2e::Script(data, "touches.txt", script) + " " + e2e::TraceOption(data) + QUIET;
    const auto result = run.Play(data);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const auto trace = e2e::ReadTrace(data);
    Played p;
    const long long started = FirstInState(trace, "RUNNING");
    const nlohmann::json& afterDrag = At(trace, at(5.0));
    if (afterDrag.is_object() && afterDrag["x"].is_number()) p.xAfterDrag = afterDrag["x"].get<float>();
    const nlohmann::json& fiveIn = At(trace, started + at(5.0));
    if (fiveIn.is_object() && fiveIn["distance"].is_number()) p.distanceAtFiveSeconds = fiveIn["distance"].get<float>();
    const long long finished = FirstInState(trace, "FINISH");
    if (finished > 0) p.finishSeconds = static_cast<double>(finished - started) / fps;
    return p;
  };
  const Played at60 = play(60);
  ASSERT_GT(at60.finishSeconds, 0.0) << "the level was not finished within the run";
  EXPECT_GT(at60.xAfterDrag, 0.5f);
  for (int fps : {30, 120}) {
    SCOPED_TRACE(fps);
    const Played p = play(fps);
    EXPECT_NEAR(p.xAfterDrag, at60.xAfterDrag, 0.02f);
    EXPECT_NEAR(p.distanceAtFiveSeconds, at60.distanceAtFiveSeconds, 0.05f * at60.distanceAtFiveSeconds / 5.0f);
    EXPECT_NEAR(p.finishSeconds, at60.finishSeconds, 0.1);
  }
}

}  // namespace
