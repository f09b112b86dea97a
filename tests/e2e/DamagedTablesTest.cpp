// Runs the real game headless on a data folder whose table cache holds what an earlier start or
// a bad download left behind, and checks that the player is never stuck on the boot splash.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/DefinitionLoad.h"
#include "data/WWWCached.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Utils::WWWCached;

constexpr const char* ARGS = "--headless --frames 240 --fixed-dt 0.016666 --seed 1 --size 270x480 --data-dir ";

/// Writes `text` as the cached copy of `table` inside the data folder; returns its path.
fs::path CacheTable(const testing_support::TempDir& data, std::string_view table, const std::string& text) {
  const std::string name = WWWCached::SHA1(DefinitionLoad::UpdateUrl(table));
  return data.Write("cache/cached/" + name, text);
}

TEST(DamagedTablesTest, AnUnreadableCachedTableIsSetAsideAndTheGameBoots) {
  testing_support::TempDir data("gapdrive-e2e");
  const fs::path cached = CacheTable(data, "LevelsCONTROL", "<html><body>502 Bad Gateway</body></html>\n");
  const auto run = testing_support::RunProcess(GAPDRIVE_EXE, ARGS + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Contains("#DefinitionLoad# LevelsCONTROL from the cache does not parse")) << run.output;
  EXPECT_TRUE(run.HasLine("Load Level 1 id=1")) << run.output;
  EXPECT_TRUE(run.HasLine("Controller.OnSceneLoaded dialogView:True")) << run.output;
  EXPECT_FALSE(fs::exists(cached));
  EXPECT_TRUE(fs::exists(cached.string() + std::string(WWWCached::REJECTED_SUFFIX)));
}

TEST(DamagedTablesTest, ACityWhoseSceneIsMissingIsReportedNotLoadedForever) {
  testing_support::TempDir data("gapdrive-e2e");
  CacheTable(data, "Cities",
             "notes\nENABLED\tID\tSCENE\nTRUE\tCITY\tCity1 \nTRUE\tCITY2\tCity2\nTRUE\tCITY3\tCity3\nTRUE\tCITY4\tCity4\n");
  const auto run = testing_support::RunProcess(GAPDRIVE_EXE, ARGS + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Contains("Scene 'City1 ' couldn't be loaded because it has not been registered")) << run.output;
  EXPECT_FALSE(run.Contains("Controller.OnSceneLoaded")) << "the boot scene stays, with the notice over its splash";
}

}  // namespace
