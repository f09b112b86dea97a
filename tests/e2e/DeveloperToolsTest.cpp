// The developer launch options in the real binary: --consent shows the consent dialog, whose
// policy pages fail honestly without a display, and --debug-panel makes the panel's commands
// work. Touch positions are those of the layouts at 270 x 480 (a quarter of the reference).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::RunProcess;
using testing_support::ShellQuote;

// Only the screenshot frames are drawn.
std::string Arguments(const testing_support::TempDir& dir, const std::string& script, const std::string& extra) {
  const std::string input = dir.Write("input.txt", script).string();
  return "--headless --frames 320 --fixed-dt 0.0166667 --seed 1 --size 270x480 --render-every 1000000 --data-dir " +
         ShellQuote((dir.Path() / "data").string()) + " --input " + ShellQuote(input) + " " + extra;
}

// The screen just before the scripted tap, kept for a person to look at.
std::string ShotBeforeTap(const std::string& name) {
  return " --screenshot " + ShellQuote("239:" + e2e::Shot(name).string());
}

TEST(DeveloperToolsTest, HelpListsBothOptions) {
  const auto run = RunProcess(GAPDRIVE_EXE, "--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Contains("--debug-panel")) << run.output;
  EXPECT_TRUE(run.Contains("--consent")) << run.output;
}

TEST(DeveloperToolsTest, ConsentOptionShowsTheDialogAndAPolicyPageFailsWithoutADisplay) {
  testing_support::TempDir dir("gapdrive-e2e");
  // The privacy policy button, once the dialog has scaled in over the start screen.
  const auto run = RunProcess(
      GAPDRIVE_EXE, Arguments(dir, "240 down 84 259\n242 up 84 259\n", "--consent" + ShotBeforeTap("consent_dialog.png")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.HasLine("#DialogGDPROptIn# DialogGDPROptIn.Init")) << run.output;
  EXPECT_TRUE(run.HasLine("#DialogGDPROptIn# DialogGDPRAgree.OnPrivacyPolicyClick")) << run.output;
  EXPECT_TRUE(run.HasLine("#DialogGDPROptIn# Webview did start loading request."));
  EXPECT_TRUE(run.HasLine("#DialogGDPROptIn# Webview did fail with error: no display to show the page on (headless run)"))
      << run.output;
  EXPECT_FALSE(run.Contains("Webview did finish loading request."));
}

TEST(DeveloperToolsTest, WithoutTheOptionsNeitherTheConsentNorTheCommandsShow) {
  testing_support::TempDir dir("gapdrive-e2e");
  // Where the coin command would be.
  const auto run = RunProcess(GAPDRIVE_EXE, Arguments(dir, "240 down 54 197\n242 up 54 197\n", ""));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Contains("DialogGDPROptIn.Init"));
  EXPECT_TRUE(run.HasLine("#DebugUI# ShowDebug False"));
  EXPECT_FALSE(run.Contains("ShowDebug True"));
  EXPECT_FALSE(testing_support::ReadFile(dir.Path() / "data" / "prefs.json").find("\\\"coins\\\":1000") !=
               std::string::npos);
}

TEST(DeveloperToolsTest, DebugPanelOptionKeepsTheCommandsAndTheCoinCommandSaves) {
  testing_support::TempDir dir("gapdrive-e2e");
  // The "+1000 Coins" command.
  const auto run = RunProcess(
      GAPDRIVE_EXE, Arguments(dir, "240 down 54 197\n242 up 54 197\n", "--debug-panel" + ShotBeforeTap("debug_panel.png")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.HasLine("#DebugUI# ShowDebug True"));
  EXPECT_FALSE(run.Contains("ShowDebug False"));
  // The save game is JSON text stored as a string inside the preference file.
  const std::string prefs = testing_support::ReadFile(dir.Path() / "data" / "prefs.json");
  EXPECT_NE(prefs.find("\\\"coins\\\":1000"), std::string::npos) << prefs;
}

// At 540 x 960: the tap lands where the panel's clear toggle used to take presses; the hold
// stays 3.5 s in the top-right corner. A player's hold there opens nothing (the commands hand
// out coins); with --debug-panel it puts the panel away.
TEST(DeveloperToolsTest, APressWhereTheToggleWasStartsTheRunAndOnlyTheDeveloperOptionLetsTheCornerHoldAct) {
  struct Case {
    const char* options;
    const char* startTap;  // where the panel, when shown, has no command
    std::vector<std::string> inOrder;
    const char* never;
  };
  const Case cases[] = {
      {"", "55 192", {"#DebugUI# ShowDebug False", "RUNNING"}, "corner gesture"},
      {"--debug-panel ", "270 800",
       {"#DebugUI# ShowDebug True", "RUNNING", "#DebugUI# Panel put away by the corner gesture", "#DebugUI# ShowDebug False"},
       "OnHideDebugClick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    testing_support::TempDir dir("gapdrive-e2e");
    const std::string script = std::string("240 down ") + c.startTap + "\n241 up " + c.startTap +
                               "\n300 down 530 10\n510 up 530 10\n";
    const std::string input = dir.Write("input.txt", script).string();
    const auto run = RunProcess(GAPDRIVE_EXE, std::string(c.options) +
                                                  "--headless --frames 540 --fixed-dt 0.0166667 --seed 1 --size 540x960 "
                                                  "--render-every 1000000 --data-dir " +
                                                  ShellQuote((dir.Path() / "data").string()) + " --input " + ShellQuote(input));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string missing = e2e::MissingInOrder(run.lines, c.inOrder);
    EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << run.output;
    EXPECT_FALSE(run.Contains(c.never)) << run.output;
  }
}

}  // namespace
