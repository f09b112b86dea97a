#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "content/gallery/Gallery.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::RunProcess;
using testing_support::ShellQuote;
using testing_support::TempDir;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

Picture Load(const std::filesystem::path& path) {
  Picture p;
  int channels = 0;
  if (uint8_t* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 4)) {
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
  }
  return p;
}

uint32_t Key(const uint8_t* px) { return static_cast<uint32_t>(px[0]) << 16 | px[1] << 8 | px[2]; }

size_t DistinctColours(const Picture& p, int x0, int y0, int x1, int y1) {
  std::set<uint32_t> colours;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) colours.insert(Key(p.At(x, y)));
  }
  return colours.size();
}

// What the gallery's index says each sheet shows: "file: label label ...".
std::map<std::string, std::vector<std::string>> ReadIndex(const std::filesystem::path& path) {
  std::map<std::string, std::vector<std::string>> sheets;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream labels(line.substr(colon + 1));
    std::vector<std::string>& list = sheets[line.substr(0, colon)];
    for (std::string label; labels >> label;) list.push_back(label);
  }
  return sheets;
}

// Sheets of models lay tiles out in rows of four, with an 8 pixel gap around each.
constexpr int COLUMNS = 4;
constexpr int GAP = 8;

// One tile of a sheet: where its model stands (the middle half) must hold a drawn model, a
// spread of shades that differs from the tile's own background, and no transparent pixel.
void ExpectTileHoldsAModel(const Picture& p, const std::string& what, int x0, int y0, int tile) {
  const uint8_t* background = p.At(x0 + 20, y0 + 20);
  int differing = 0, transparent = 0, total = 0;
  for (int y = y0 + tile / 4; y < y0 + tile * 3 / 4; ++y) {
    for (int x = x0 + tile / 4; x < x0 + tile * 3 / 4; ++x) {
      const uint8_t* px = p.At(x, y);
      int diff = 0;
      for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(px[c] - background[c]));
      differing += diff > 24 ? 1 : 0;
      transparent += px[3] == 0 ? 1 : 0;
      ++total;
    }
  }
  EXPECT_GT(differing, total / 25) << what << ": nothing drawn where the model stands";
  EXPECT_EQ(transparent, 0) << what;
  EXPECT_GE(DistinctColours(p, x0 + tile / 4, y0 + tile / 4, x0 + tile * 3 / 4, y0 + tile * 3 / 4), 24u) << what;
}

// The gallery renders every sheet and writes every sound, then exits cleanly, in a folder of
// its own and without touching the player's data.
TEST(GalleryTest, WritesEverySheetAndSoundThenExits) {
  TempDir dir("gapdrive-gallery");
  std::string out = (dir.Path() / "gallery").string();
  auto run = RunProcess(GAPDRIVE_EXE, "--headless --gallery " + ShellQuote(out) + " --data-dir " +
                                          ShellQuote((dir.Path() / "data").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Contains("Gallery written to")) << run.output;
  const auto index = ReadIndex(std::filesystem::path(out) / "index.txt");
  for (const std::string& file : content::GalleryFiles()) {
    std::filesystem::path path = std::filesystem::path(out) / file;
    ASSERT_TRUE(std::filesystem::exists(path)) << file;
    EXPECT_GT(std::filesystem::file_size(path), 200u) << file;
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    if (path.extension() == ".wav") {
      EXPECT_EQ(std::string(head, 4), "RIFF") << file;
      continue;
    }
    if (path.extension() != ".png") continue;
    EXPECT_EQ(std::string(head + 1, 3), "PNG") << file;
    const Picture picture = Load(path);
    ASSERT_GT(picture.width, 0) << file << " does not decode";
    // A sheet of backdrop and empty tiles has a few dozen shades; drawn models have hundreds.
    EXPECT_GE(DistinctColours(picture, 0, 0, picture.width, picture.height), 256u) << file;
    auto labels = index.find(file);
    ASSERT_NE(labels, index.end()) << file << " is not in the index";
    // Sheets of models name one label per tile; the others (the interface sheet, the cities)
    // describe themselves in a sentence.
    const bool tiled = file != "ui_sprites.png" && file.rfind("city", 0) != 0;
    if (!tiled) continue;
    const size_t count = labels->second.size();
    const int tile = (picture.width - GAP) / COLUMNS - GAP;
    const int rows = static_cast<int>((count + COLUMNS - 1) / COLUMNS);
    ASSERT_EQ(picture.height, rows * (tile + GAP) + GAP) << file << ": not " << count << " tiles in rows of four";
    for (size_t i = 0; i < count; ++i) {
      const int x0 = GAP + static_cast<int>(i % COLUMNS) * (tile + GAP);
      const int y0 = GAP + static_cast<int>(i / COLUMNS) * (tile + GAP);
      ExpectTileHoldsAModel(picture, file + " " + labels->second[i], x0, y0, tile);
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
