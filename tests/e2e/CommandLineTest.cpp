// The game binary's command line: help, and refusal of what it does not understand.

#include <gtest/gtest.h>

#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::RunProcess;

TEST(CommandLineTest, HelpListsTheOptionsAndSucceeds) {
  auto run = RunProcess(GAPDRIVE_EXE, "--help");
  EXPECT_EQ(run.exitCode, 0);
  // Options are looked for as plain text in the output, so the order and layout of the help may
  // change freely.
  for (const char* option : {"--headless", "--frames", "--fixed-dt", "--seed", "--input", "--screenshot", "--data-dir",
                             "--autopilot", "--stats", "--record", "--render-every", "--stop-after-levels", "--trace"}) {
    EXPECT_TRUE(run.Contains(option)) << option;
  }
}

TEST(CommandLineTest, UnknownOrMalformedOptionsPrintUsageAndExitTwo) {
  testing_support::TempDir dir;
  // The one line has a frame, a verb and two coordinates like a real script, but "jump" is no verb
  // the game accepts.
  const std::string badScript = dir.Write("bad.txt", "1 jump 3 4\n").string();
  // The cases cover a missing value, text where a number belongs, a number out of range, half a
  // pair, a value given to a plain switch, and a stray word. "--render-every 30" is refused
  // standing alone, though other tests pass such a value together with --headless.
  const char* cases[] = {"--bogus",       "--frames",         "--frames ten",    "--frames -3",
                         "--fixed-dt 0",  "--seed x",         "--screenshot 10", "--screenshot a:b.png",
                         "--size 12",     "--headless=2",     "stray",           "--stats",
                         "--record=",     "--autopilot=yes",  "--render-every 0", "--render-every 30",
                         "--stop-after-levels 0", "--trace"};
  for (const char* args : cases) {
    auto run = RunProcess(GAPDRIVE_EXE, args);
    EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    EXPECT_TRUE(run.Contains("Usage: gapdrive")) << args;
  }
  // A script that does not parse ends the run with the same status as a bad option, and the
  // message counts lines from 1.
  auto script = RunProcess(GAPDRIVE_EXE, "--input " + testing_support::ShellQuote(badScript));
  EXPECT_EQ(script.exitCode, 2);
  EXPECT_TRUE(script.Contains("line 1")) << script.output;
}

TEST(CommandLineTest, ScreenshotIsWrittenWhereAsked) {
  testing_support::TempDir dir;
  // The test does not create "shots", so the game has to make the folder before it writes the
  // picture.
  const auto shot = dir.Path() / "shots" / "frame.png";
  auto run = RunProcess(GAPDRIVE_EXE, "--headless --frames 3 --fixed-dt 0.02 --data-dir " +
                                          testing_support::ShellQuote((dir.Path() / "data").string()) +
                                          " --screenshot 2:" + testing_support::ShellQuote(shot.string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string png = testing_support::ReadFile(shot);
  // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell "PNG". Requiring more than 8
  // bytes rules out a bare signature and keeps substr within the text.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace

namespace {

TEST(CommandLineTest, StatisticsOrARecordingThatCannotBeWrittenFailTheRun) {
  testing_support::TempDir dir;
  // This folder is never created, so each output file below it fails to open.
  const std::string missing = (dir.Path() / "no-such-folder").string();
  const std::string data = " --data-dir " + testing_support::ShellQuote((dir.Path() / "data").string());
  struct Case {
    std::string option;
    const char* message;
  };
  // These command lines are well formed, so the expected status is 1, not the 2 of a usage error.
  // The three runs follow one another on the same data folder.
  for (const Case& c : {Case{"--stats " + testing_support::ShellQuote(missing + "/stats.json"), "Cannot write the run statistics"},
                        Case{"--record " + testing_support::ShellQuote(missing + "/touches.txt"), "Cannot write the touch recording"},
                        Case{"--trace " + testing_support::ShellQuote(missing + "/trace.jsonl"), "Cannot write the trace"}}) {
    auto run = RunProcess(GAPDRIVE_EXE, "--headless --frames 3 --fixed-dt 0.02" + data + " " + c.option);
    EXPECT_EQ(run.exitCode, 1) << c.option << "\n" << run.output;
    EXPECT_TRUE(run.Contains(c.message)) << run.output;
  }
}

}  // namespace
