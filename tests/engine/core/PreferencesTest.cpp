#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class PreferencesTest : public testing_support::EngineFixture {};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
  Preferences::SetString("save", "{\"level\":3}");
  Preferences::SetInt("AdsGDPRAllow", 1);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("save"), "{\"level\":3}");
  EXPECT_EQ(Preferences::GetInt("AdsGDPRAllow"), 1);
  EXPECT_EQ(Preferences::GetInt("save", -5), -5);  // wrong type reads as the default
  Preferences::DeleteKey("save");
  EXPECT_FALSE(Preferences::HasKey("save"));
  EXPECT_FALSE(std::filesystem::exists(Paths::DataDir() / "prefs.json.tmp"));
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  dataDir.Write("prefs.json", "{ this is not json");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("save"));
  EXPECT_TRUE(std::filesystem::exists(dataDir.Path() / "prefs.json.bak"));
  EXPECT_EQ(testing_support::ReadFile(dataDir.Path() / "prefs.json.bak"), "{ this is not json");
  EXPECT_EQ(log.Of(LogLevel::ERROR).size(), 1u);
  Preferences::SetInt("k", 2);
  EXPECT_TRUE(Preferences::Save());
}

}  // namespace
