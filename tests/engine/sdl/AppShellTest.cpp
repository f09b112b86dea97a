/*
 * Runs the application shell without a window for a few frames and checks what it feeds the game,
 * records, times and draws. The fixture fills the options, a test adds its own, and Run builds the
 * scene through its last argument before stepping the frames. Components and hooks in the options
 * note what happened, mostly in locals captured by reference. Two counts meet here: the shell
 * numbers frames from 0, while the engine's frame count is already one higher during a frame's
 * update, so frame 2 updates with count 3.
 */
#include "engine/platform/sdl/AppShell.h"

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ScriptedInput;
using engine::ScriptedTouch;

// A component that queues a touch while the frame steps, as a test driver inside the game
// might.
class TouchDuringFrame : public engine::Component {
 public:
  // Count 3 is the shell's frame 2. That frame has already taken its input, so the move has to
  // wait for the next one. Its y of 90 from the bottom is 10 from the top in a window 100 high.
  void OnUpdate() override {
    if (engine::Time::FrameCount() == 3) engine::Input::PointerMove(0, {7, 90});
  }
};

// Notes the application-paused notifications with the frame they came in, and can raise a
// signal at a frame, as the system ending the process would.
class PauseWatcher : public engine::Component {
 public:
  // Not owned, and used without a check, so it must be set before the first notification can
  // arrive. The tests do this while building the scene.
  std::vector<std::pair<int, bool>>* seen = nullptr;
  // The frame count does not reach -1, so by default no signal is raised.
  int signalAt = -1;
  int signal = 0;
  void OnUpdate() override {
    // raise returns after the handler has run, so the rest of this frame still steps with the
    // signal already noted.
    if (static_cast<int>(engine::Time::FrameCount()) == signalAt) std::raise(signal);
  }
  void OnApplicationPause(bool paused) override { seen->emplace_back(static_cast<int>(engine::Time::FrameCount()), paused); }
};

class AppShellTest : public ::testing::Test {
 protected:
  // The height of 100 is what the expected positions in the recording test are worked out from.
  // The console switch is global to the process, so the destructor turns it on again for the tests
  // that follow.
  AppShellTest() {
    engine::Log::SetConsoleEnabled(false);
    options.window.headless = true;
    options.window.width = 64;
    options.window.height = 100;
    options.fixedDeltaTime = 1.0 / 60.0;
    options.frames = 6;
  }
  ~AppShellTest() override { engine::Log::SetConsoleEnabled(true); }

  testing_support::TempDir dir;
  engine::ShellOptions options;
};

TEST_F(AppShellTest, RecordingHoldsEveryTouchOnTheFrameItAppliesIn) {
  std::string error;
  ASSERT_TRUE(options.input.Parse("1 down 10 20\n", error)) << error;
  // Called before the frame steps, so these touches apply in the very frame they are queued in,
  // unlike the component's. The y of 70.25 from the bottom is recorded as 100 - 70.25 = 29.75.
  options.beforeFrame = [](long long frame) {
    if (frame == 2) engine::Input::PointerMove(0, {12.5f, 70.25f});
    if (frame == 4) engine::Input::PointerUp(0, {12.5f, 70.25f});
  };
  options.recordPath = (dir.Path() / "touches.txt").string();
  engine::Engine engine;
  engine::AppShell shell;
  ASSERT_EQ(shell.Run(engine, options, [&] { engine.CreateNode("Driver")->AddComponent<TouchDuringFrame>(); }), 0);
  EXPECT_EQ(shell.FramesRun(), 6);

  ScriptedInput replay;
  // Reading the recording back with the script parser also shows that it can be replayed as input.
  ASSERT_TRUE(replay.Load(options.recordPath, error)) << error;
  std::vector<std::string> lines;
  for (const ScriptedTouch& t : replay.Events()) lines.push_back(ScriptedInput::Format(t));
  // Engine positions count from the bottom (height 100), script positions from the top; the
  // move queued while frame 2 stepped (frame count 3) applies in frame 3.
  EXPECT_EQ(lines, (std::vector<std::string>{"1 down 10 20", "2 move 12.5 29.75", "3 move 7 10", "4 up 12.5 29.75"}));
}

TEST_F(AppShellTest, UnwritableRecordingFailsTheRun) {
  // The parent folder does not exist, so the file cannot be opened. The run has to fail before its
  // first frame and not after a whole session has been played.
  options.recordPath = (dir.Path() / "no-such-folder" / "touches.txt").string();
  engine::Engine engine;
  engine::AppShell shell;
  EXPECT_EQ(shell.Run(engine, options, {}), 1);
  EXPECT_EQ(shell.FramesRun(), 0);
}

TEST_F(AppShellTest, UpdateTimingsCoverEveryFrameOnlyWhenAsked) {
  engine::Engine engine;
  engine::AppShell shell;
  ASSERT_EQ(shell.Run(engine, options, {}), 0);
  EXPECT_TRUE(shell.UpdateTimings().Empty());
  options.timeUpdates = true;
  ASSERT_EQ(shell.Run(engine, options, {}), 0);
  // One sample for each of the six frames. Durations differ from run to run, so just the sign of
  // the smallest is checked.
  ASSERT_EQ(shell.UpdateTimings().Count(), 6u);
  EXPECT_GE(shell.UpdateTimings().Percentile(0.0), 0.0);
}

TEST_F(AppShellTest, DrawsOneFrameInNAndEveryScreenshotFrame) {
  struct Case {
    long long renderEvery;
    std::vector<long long> shots;
    std::vector<long long> drawn;
  };
  // A frame is drawn when its number divides by the interval or a screenshot wants it. With
  // interval 3 and shots at 4 and 6, frames 0, 3 and 6 come from the interval and 4 from its shot;
  // 6 has both reasons and is drawn once.
  const Case cases[] = {
      {1, {}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {3, {}, {0, 3, 6}},
      {3, {4, 6}, {0, 3, 4, 6}},
      {100, {5}, {0, 5}},
  };
  for (const Case& c : cases) {
    options.frames = 8;
    options.renderEvery = c.renderEvery;
    // The options are shared by the cases, so the previous case's shots have to go.
    options.screenshots.clear();
    for (long long shot : c.shots) {
      options.screenshots.emplace_back(shot, (dir.Path() / ("shot" + std::to_string(shot) + ".png")).string());
    }
    std::vector<long long> drawn;
    long long frame = 0;
    // Called once a frame with the decision, drawn or not, so counting the calls gives the frame
    // number. The captured locals end with this pass of the loop, and the next pass sets a new
    // function before it runs.
    options.drawChoice = [&](bool draw) {
      if (draw) drawn.push_back(frame);
      ++frame;
    };
    engine::Engine engine;
    engine::AppShell shell;
    ASSERT_EQ(shell.Run(engine, options, {}), 0);
    EXPECT_EQ(drawn, c.drawn) << "one in " << c.renderEvery;
    EXPECT_EQ(shell.FramesRun(), 8) << "every frame steps, drawn or not";
  }
}

}  // namespace

namespace {

TEST_F(AppShellTest, ScriptedPauseAndResumeReachTheComponentsInTheirFrames) {
  std::string error;
  // The script's pause and resume take the place of the system's, and the run goes on to its full
  // six frames in between.
  ASSERT_TRUE(options.input.Parse("2 pause\n4 resume\n", error)) << error;
  std::vector<std::pair<int, bool>> seen;
  engine::Engine engine;
  engine::AppShell shell;
  ASSERT_EQ(shell.Run(engine, options, [&] { engine.CreateNode("Watcher")->AddComponent<PauseWatcher>()->seen = &seen; }), 0);
  EXPECT_EQ(shell.FramesRun(), 6);
  // Fed before the frame steps: the frame count is still the previous frame's.
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{2, true}, {4, false}}));
}

TEST_F(AppShellTest, ATerminationSignalPausesTheGameAndEndsTheRunCleanly) {
  for (int signal : {SIGTERM, SIGINT}) {
    // Far more than the three frames expected, so an end at 3 can come from the signal alone and
    // not from the frame limit.
    options.frames = 50;
    std::vector<std::pair<int, bool>> seen;
    engine::Engine engine;
    engine::AppShell shell;
    ASSERT_EQ(shell.Run(engine, options,
                        [&] {
                          auto* watcher = engine.CreateNode("Watcher")->AddComponent<PauseWatcher>();
                          watcher->seen = &seen;
                          watcher->signalAt = 3;
                          watcher->signal = signal;
                        }),
              0)
        << signal;
    // The frame that got the signal finishes; the game hears of the end before the next one.
    EXPECT_EQ(shell.FramesRun(), 3) << signal;
    // A single pause and no resume: the game gets one last chance to react, then Run returns 0 as
    // after a normal end.
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{3, true}})) << signal;
  }
}

}  // namespace
