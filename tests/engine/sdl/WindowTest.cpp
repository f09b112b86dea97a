#include <gtest/gtest.h>

#include "engine/platform/sdl/ScriptedInput.h"
#include "engine/platform/sdl/Window.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

TEST(WindowTest, HeadlessContextClearsAndReadsBack) {
  Window window;
  WindowConfig config;
  config.headless = true;
  config.width = 64;
  config.height = 32;
  std::string error;
  ASSERT_TRUE(window.Open(config, error)) << error;
  Window::ClearScreen(1.0f, 0.0f, 0.0f);
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(window.ReadPixels(pixels, w, h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
}

class ScriptedInputTest : public testing_support::EngineFixture {};

TEST_F(ScriptedInputTest, EventsArriveOnTheirFrameWithYFlipped) {
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("# tap\n2 down 10 20\n3 up 10 20\n", error)) << error;
  script.Feed(2, 100);
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 80));
}

TEST(ScriptedInputParseTest, MalformedLinesNameTheLine) {
  const char* bad[] = {"1 down 5\n", "x down 1 2\n", "1 press 1 2\n", "1 down 1 2 3\n", "-1 down 1 2\n"};
  for (const char* text : bad) {
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("0 down 1 1\n") + text, error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
