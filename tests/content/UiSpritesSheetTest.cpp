// The sprite sheet and canvas snapshots: rendered offscreen and written as PNG files into the
// build folder, where they can be opened and looked at.

#include "content/ui/UiSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ui/Splash.h"
#include "content/ui/UiPalette.h"
#include "engine/platform/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/support/EngineFixture.h"
#include "ui/ToggleBase.h"

namespace {

// Output goes below the build folder given by the build's GAPDRIVE_BINARY_DIR definition, so the
// source tree stays untouched.
const std::string OUT_DIR = std::string(GAPDRIVE_BINARY_DIR) + "/ui-art";

// Width and height from a PNG file's header; zero when it is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
  // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4 bytes
  // each, so the width sits at byte 16 and the height at byte 20; 24 bytes are enough. A missing
  // or shorter file leaves the stream failed and gives {0, 0}.
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  // PNG numbers are big-endian: the bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540.
  auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  return {be(16), be(20)};
}

using UiSheetWithoutContextTest = testing_support::EngineFixture;

TEST_F(UiSheetWithoutContextTest, ReportsThatItNeedsAGlContext) {
  const std::string path = OUT_DIR + "/never.png";
  // Removes any file from an earlier run, so the check at the end judges this call alone.
  std::filesystem::remove(path);
  EXPECT_FALSE(content::RenderUiSheet(path));
  EXPECT_TRUE(log.HasFragment("RenderUiSheet: no GL context is current"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The two-part toggle control as the sheet shows it: tinting the control colours the track,
// and the knob is then set back to white, so only the track tells the state.
TEST_F(UiSheetWithoutContextTest, ASampleSwitchShowsItsStateOnTheTrackAndKeepsTheKnobWhite) {
  struct Case {
    bool on;
    engine::Color track;
  };
  for (const Case& c : {Case{true, content::UiPalette::GREEN_TOP}, Case{false, content::UiPalette::GREY_TOP}}) {
    engine::Node* node = content::AddSampleSwitch(*MakeRoot(), "Switch", glm::vec2(0.0f), c.on);
    ASSERT_NE(node, nullptr);
    auto* control = node->GetComponent<Morvane::Utils::ToggleBase>();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->Toggle(), nullptr);
    EXPECT_EQ(control->Toggle()->IsOn(), c.on);
    EXPECT_EQ(control->partBottom->GetColor(), c.track) << c.on;
    EXPECT_EQ(control->partTop->GetColor(), content::UiPalette::WHITE) << c.on;
  }
}

class UiSheetTest : public testing_support::EngineFixture {
 protected:
  // Opens a headless window for its GL context. GTEST_SKIP in SetUp also skips the test body, so
  // machines without GL report a skip and not a failure. The device takes the drawable size, which
  // can differ from the size asked for.
  void SetUp() override {
    engine::WindowConfig config;
    config.headless = true;
    config.width = 540;
    config.height = 960;
    std::string error;
    if (!window.Open(config, error)) GTEST_SKIP() << "no GL context: " << error;
    engine->GetDevice().width = window.DrawableWidth();
    engine->GetDevice().height = window.DrawableHeight();
  }
  engine::Window window;
};

TEST_F(UiSheetTest, WritesTheSheetAndLeavesNothingBehind) {
  const std::string path = OUT_DIR + "/ui-sheet.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(content::RenderUiSheet(path)) << ::testing::PrintToString(log.Texts());
  const auto [width, height] = PngSize(path);
  // The width is fixed, while the height has just a lower bound, so the sheet may grow as sprites
  // are added.
  EXPECT_EQ(width, 1080);
  EXPECT_GT(height, 1000);
  Frames(1);
  EXPECT_EQ(engine->FindObjectOfType<engine::Canvas>(true), nullptr) << "the sheet's canvas was left in the scene";
  EXPECT_TRUE(log.Of(engine::LogLevel::ERROR).empty()) << ::testing::PrintToString(log.Of(engine::LogLevel::ERROR));
}

TEST_F(UiSheetTest, SnapshotsTheSplashAtScreenSize) {
  engine::Node* splash = content::BuildSplash(*MakeRoot());
  Frames(60, 1.0f / 60.0f);  // half way through the loading bar
  const std::string path = OUT_DIR + "/splash.png";
  ASSERT_TRUE(content::RenderCanvasToPng(*splash->GetComponent<engine::Canvas>(), 540, 960, path));
  EXPECT_EQ(PngSize(path), std::make_pair(540, 960));
}

}  // namespace
