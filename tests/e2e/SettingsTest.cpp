// Settings changed through the dialog in the real binary survive a restart, and a save game
// written before the settings existed still loads.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::RunProcess;
using testing_support::ShellQuote;
using testing_support::TempDir;

// A 270 x 480 window shows the 1080 x 1920 layout at a quarter.
constexpr float SCALE = 0.25f;

// Only the screenshot frames are drawn.
std::string Args(const TempDir& data, int frames) {
  return "--headless --fixed-dt 0.016666 --seed 1 --size 270x480 --render-every 1000000 --frames " +
         std::to_string(frames) + " --data-dir " + ShellQuote(data.Path().string());
}

std::string ShotOption(int frame, const std::string& name) {
  return " --screenshot " + ShellQuote(std::to_string(frame) + ":" + e2e::Shot(name).string());
}

// A tap at a point of the reference layout (pixels of a 1080 x 1920 screen from the top left).
std::string TapLine(int frame, float x, float y) {
  const std::string at = std::to_string(x * SCALE) + " " + std::to_string(y * SCALE);
  return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame + 2) + " up " + at + "\n";
}

/// The save game stored in a data folder.
nlohmann::json StoredSave(const TempDir& data) {
  const auto prefs = nlohmann::json::parse(testing_support::ReadFile(data.Path() / "prefs.json"), nullptr, false);
  if (!prefs.is_object() || !prefs.contains("save")) return nullptr;
  return nlohmann::json::parse(prefs["save"].get<std::string>(), nullptr, false);
}

TEST(SettingsTest, SettingsChangedThroughTheDialogSurviveARestart) {
  TempDir data("gapdrive-e2e");
  // The start screen is up by frame 190; the first tap leaves a margin. The gear, then in the
  // dialog: sound, vibration, left-handed and full-screen switches, the 30 fps choice, the
  // steering slider at 150 %, and the close button.
  const std::string script = TapLine(240, 105, 110) + TapLine(290, 865, 630) + TapLine(302, 865, 795) +
                             TapLine(314, 865, 960) + TapLine(320, 865, 1125) + TapLine(326, 715, 1290) +
                             TapLine(338, 653, 1560) + TapLine(360, 910, 440);
  const auto scriptPath = data.Path() / "settings.input";
  std::ofstream(scriptPath) << script;

  // The dialog as it opens and with every setting changed, kept for a person to look at.
  const auto first = RunProcess(GAPDRIVE_EXE, Args(data, 440) + " --input " + ShellQuote(scriptPath.string()) +
                                                  ShotOption(285, "settings_dialog.png") +
                                                  ShotOption(355, "settings_dialog_changed.png"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.output.find("Exception"), std::string::npos) << first.output;
  const nlohmann::json saved = StoredSave(data);
  ASSERT_TRUE(saved.is_object()) << first.output;
  EXPECT_EQ(saved["muted"], true) << saved.dump();
  EXPECT_EQ(saved["haptics"], false) << saved.dump();
  EXPECT_EQ(saved["leftHanded"], true) << saved.dump();
  EXPECT_EQ(saved["frameRateCap"], 30) << saved.dump();
  EXPECT_EQ(saved["steeringPercent"], 150) << saved.dump();
  // The desktop's default is a window; the switch makes it the player's choice.
  EXPECT_EQ(saved["fullScreen"], true) << saved.dump();
  // Closed back to a fresh start screen: one at the level start, one after the dialog.
  int startScreens = 0;
  for (const std::string& line : first.lines) startScreens += line == "#Tutorial# Tutorial.Init" ? 1 : 0;
  EXPECT_EQ(startScreens, 2) << first.output;

  const auto second = RunProcess(GAPDRIVE_EXE, Args(data, 200));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(second.HasLine("#ControllerModel# Loaded SaveGame")) << second.output;
  EXPECT_TRUE(second.HasLine("#ControllerModel# Settings: sound off, haptics off, steering 150 %, left-handed, 30 fps"))
      << second.output;
  EXPECT_EQ(StoredSave(data), saved) << "the second boot keeps every setting";
}

TEST(SettingsTest, ASaveFromBeforeTheSettingsLoadsWithItsProgressAndTheDefaults) {
  TempDir data("gapdrive-e2e");
  const std::string old = testing_support::ReadFixture("SaveBeforeSettings.json");
  ASSERT_FALSE(old.empty());
  std::ofstream(data.Path() / "prefs.json") << nlohmann::json{{"save", old}}.dump();

  const auto run = RunProcess(GAPDRIVE_EXE, Args(data, 200));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.HasLine("#ControllerModel# Loaded SaveGame")) << run.output;
  EXPECT_TRUE(run.HasLine("#ControllerModel# Settings: sound on, haptics on, steering 100 %, right-handed, 60 fps"))
      << run.output;
  EXPECT_TRUE(run.Contains("Load Level 27 ")) << run.output;
  const nlohmann::json saved = StoredSave(data);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["level"], 27);
  EXPECT_EQ(saved["coins"], 1450);
  EXPECT_EQ(saved["carsOwned"], nlohmann::json({3, 7, 12}));
  EXPECT_EQ(saved["steeringPercent"], 100);
}

}  // namespace
