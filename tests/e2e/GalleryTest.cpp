#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/gallery/Gallery.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::RunProcess;
using testing_support::ShellQuote;
using testing_support::TempDir;

// The gallery renders every sheet and writes every sound, then exits cleanly, in a folder of
// its own and without touching the player's data.
TEST(GalleryTest, WritesEverySheetAndSoundThenExits) {
  TempDir dir("gapdrive-gallery");
  std::string out = (dir.Path() / "gallery").string();
  auto run = RunProcess(GAPDRIVE_EXE, "--headless --gallery " + ShellQuote(out) + " --data-dir " +
                                          ShellQuote((dir.Path() / "data").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Contains("Gallery written to")) << run.output;
  for (const std::string& file : content::GalleryFiles()) {
    std::filesystem::path path = std::filesystem::path(out) / file;
    ASSERT_TRUE(std::filesystem::exists(path)) << file;
    EXPECT_GT(std::filesystem::file_size(path), 200u) << file;
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    if (path.extension() == ".png") {
      EXPECT_EQ(std::string(head + 1, 3), "PNG") << file;
    } else if (path.extension() == ".wav") {
      EXPECT_EQ(std::string(head, 4), "RIFF") << file;
    }
  }
}

TEST(GalleryTest, AFolderThatCannotBeCreatedFails) {
  TempDir dir("gapdrive-gallery");
  std::filesystem::path blocker = dir.Write("blocker", "a file where the folder should go");
  auto run = RunProcess(GAPDRIVE_EXE, "--headless --gallery " + ShellQuote((blocker / "sub").string()) + " --data-dir " +
                                          ShellQuote((dir.Path() / "data").string()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
}

}  // namespace
