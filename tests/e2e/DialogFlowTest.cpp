// The way between the dialogs, through scripted input on the real binary: leaving the shop or
// the settings and starting at once, the back key, the claim at the end of a level. Positions
// are pixels on the 270 x 480 screen the tests play on.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// The start screen's gear (where the HUD's pause button is while driving) and the middle of the
// screen.
constexpr int PAUSE_X = 25, PAUSE_Y = 25;
constexpr int MIDDLE_X = 135, MIDDLE_Y = 240;

// The start screen is fully shown by frame 190; the dialog opened from it at OPEN_FRAME is open
// half a second later.
constexpr long long OPEN_FRAME = 240;
constexpr long long LEAVE_FRAME = 300;

struct Way {
  const char* name;
  int openX, openY;   // the start screen's button that opens the dialog
  int leaveX, leaveY; // the dialog's way back to the start screen
};

// A press on the start screen at `press`, while it still fades in, and another once it is
// shown; then drive a second, pause, resume, drag up to top speed and drive straight on into
// what stands in the middle of the road, which only a running level judges as a crash.
std::string StartAndDriveFrom(long long press) {
  const long long start = press + 30;
  std::string script = e2e::Tap(press, MIDDLE_X, MIDDLE_Y) + e2e::Tap(start, MIDDLE_X, MIDDLE_Y);
  script += e2e::Tap(start + 60, PAUSE_X, PAUSE_Y);
  script += e2e::Tap(start + 100, MIDDLE_X, MIDDLE_Y);
  const long long drag = start + 120;
  script += std::to_string(drag) + " down 135 400\n";
  for (int i = 1; i <= 10; ++i) script += std::to_string(drag + i) + " move 135 " + std::to_string(400 - 10 * i) + "\n";
  return script + std::to_string(drag + 20) + " up 135 300\n";
}

class LeaveAndStartTest : public ::testing::TestWithParam<Way> {};

TEST_P(LeaveAndStartTest, APressWhileTheDialogStillHidesStartsARunThatRuns) {
  const Way& way = GetParam();
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 1200;
  // The first press lands 6 frames after the way back, while the dialog is still scaling out.
  run.options = e2e::Script(data, "touches.txt",
                            e2e::Tap(OPEN_FRAME, way.openX, way.openY) + e2e::Tap(LEAVE_FRAME, way.leaveX, way.leaveY) +
                                StartAndDriveFrom(LEAVE_FRAME + 6));
  // Level 3 and on have obstacles in the middle of the road, so driving straight ends in a crash.
  run.options += " --render-every 1000000 --level 3";
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // One start; the pause button answers and the crash is judged: the level runs, and nothing
  // took it back to the start screen's state once the player had moved on.
  const std::string missing =
      e2e::MissingInOrder(result.lines, {"#Tutorial# Tutorial.Init", "#Tutorial# Tutorial.Init", "RUNNING", "PAUSED", "RUNNING", "Death() True"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << result.output;
  EXPECT_EQ(e2e::Count(result.lines, "RUNNING"), 2) << result.output;
}

INSTANTIATE_TEST_SUITE_P(DialogFlowTest, LeaveAndStartTest,
                         ::testing::Values(Way{"Shop", 44, 429, 232, 62}, Way{"Settings", 26, 27, 227, 110}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

struct BackCase {
  const char* name;
  int openX, openY;  // the start screen's button that opens the dialog; negative: none
  int startScreens;  // start screens opened: the level's own and one per dialog left
};

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyTest, TheBackKeyClosesTheDialogOnTopAndLeavesTheStartScreen) {
  const BackCase& c = GetParam();
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 420;
  std::string script = c.openX >= 0 ? e2e::Tap(OPEN_FRAME, c.openX, c.openY) : std::string();
  // Twice: the second reaches what the first left on top.
  script += std::to_string(LEAVE_FRAME) + " key escape\n" + std::to_string(LEAVE_FRAME + 40) + " key escape\n";
  script += e2e::Tap(LEAVE_FRAME + 80, MIDDLE_X, MIDDLE_Y);
  run.options = e2e::Script(data, "touches.txt", script) + " --render-every 1000000";
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(e2e::Count(result.lines, "#Tutorial# Tutorial.Init"), c.startScreens) << result.output;
  // The start screen stayed up through the back presses: the press after them starts the run.
  EXPECT_EQ(e2e::Count(result.lines, "RUNNING"), 1) << result.output;
}

INSTANTIATE_TEST_SUITE_P(DialogFlowTest, BackKeyTest,
                         ::testing::Values(BackCase{"Shop", 44, 429, 2}, BackCase{"Settings", 26, 27, 2},
                                           BackCase{"StartScreen", -1, -1, 1}),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// The consent dialog opens over the first start screen at frame 139 and is still scaling in
// when a press below its text comes at 140: the press is the dialog's, not the start screen's,
// and the level does not start under it.
TEST(DialogFlowTest, APressWhileADialogOpensOverTheStartScreenStartsNothing) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 400;
  run.options = e2e::TraceOption(data) + " " + e2e::Script(data, "touches.txt", e2e::Tap(140, MIDDLE_X, 300)) +
                " --consent --render-every 1000000";
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  ASSERT_EQ(trace.size(), 400u);
  ASSERT_EQ(trace[141]["dialog"], "DialogGDPROptIn");
  for (const auto& frame : trace) EXPECT_NE(frame["state"], "RUNNING") << "frame " << frame["frame"];
}

// With no dialog open, the back key is the pause button: it pauses a running level and resumes
// the paused one, and the car stands still in between.
TEST(DialogFlowTest, TheBackKeyPausesTheRunAndResumesIt) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  run.frames = 420;
  constexpr long long START = 200, PAUSE = 300, RESUME = 360;
  const std::string script = e2e::Tap(START, MIDDLE_X, MIDDLE_Y) + std::to_string(PAUSE) + " key escape\n" +
                             std::to_string(RESUME) + " key escape\n";
  run.options = e2e::TraceOption(data) + " " + e2e::Script(data, "touches.txt", script) + " --render-every 1000000";
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto trace = e2e::ReadTrace(data);
  ASSERT_EQ(trace.size(), 420u);
  const long long running = e2e::FirstFrame(trace, "state", "RUNNING");
  const long long paused = e2e::FirstFrame(trace, "state", "PAUSED");
  const long long resumed = e2e::FirstFrame(trace, "state", "RUNNING", paused);
  EXPECT_EQ(running, START);
  ASSERT_GE(paused, PAUSE);
  EXPECT_LE(paused, PAUSE + 1);
  ASSERT_GE(resumed, RESUME);
  EXPECT_LE(resumed, RESUME + 1);
  for (long long f = paused; f < resumed; ++f) EXPECT_EQ(trace[f]["distance"], trace[paused]["distance"]) << "frame " << f;
  EXPECT_GT(trace.back()["distance"].get<double>(), trace[resumed]["distance"].get<double>());
  EXPECT_EQ(trace.back()["state"], "RUNNING");
}

// The level is finished through the developer panel's "Level +1" (the normal finish, from the
// start screen); the reward card's Claim is tapped, its coins fly into the counter for about a
// second (some 60 frames) and the next level's start screen appears: a second tap comes just
// as it does, as a tap meant for the card would.
TEST(DialogFlowTest, ADoubleTapOnClaimLeavesTheNextLevelOnItsStartScreen) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun run;
  constexpr int CLAIM_FLIGHT_FRAMES = 60;
  run.frames = 760 + CLAIM_FLIGHT_FRAMES;
  constexpr int CLAIM_X = 135, CLAIM_Y = 411;
  // The panel's commands cover the middle of the screen.
  constexpr int BELOW_PANEL_Y = 370;
  const std::string script = e2e::Tap(OPEN_FRAME, 53, 231) + e2e::Tap(660, CLAIM_X, CLAIM_Y) +
                             e2e::Tap(664 + CLAIM_FLIGHT_FRAMES, CLAIM_X, CLAIM_Y) +
                             e2e::Tap(720 + CLAIM_FLIGHT_FRAMES, MIDDLE_X, BELOW_PANEL_Y);
  run.options = e2e::Script(data, "touches.txt", script) + " --debug-panel --render-every 1000000";
  // Between the double tap and the press that starts: the start screen, waiting.
  run.shots = {{700 + CLAIM_FLIGHT_FRAMES, "claim_double_tap_start_screen.png"}};
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The second tap started nothing; the press once the screen had faded in started the run.
  const std::string missing =
      e2e::MissingInOrder(result.lines, {"Load Level 2 id=2", "Game Init()", "#Tutorial# Tutorial.Init",
                                         "Screenshot " + e2e::Shot("claim_double_tap_start_screen.png").string(), "RUNNING"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << result.output;
  EXPECT_EQ(e2e::Count(result.lines, "RUNNING"), 1) << result.output;
}

}  // namespace
