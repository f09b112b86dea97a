#include "engine/platform/FrameLoop.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

// Notes every clear; draws and captures nothing.
class NotingSurface : public engine::FrameSurface {
 public:
  void Clear(float r, float g, float b) override { clears.emplace_back(r, g, b); }
  void Present() override {}
  bool Capture(const std::string& /*path*/) override { return true; }

  std::vector<glm::vec3> clears;
};

TEST(FrameLoopTest, EveryDrawnFrameStartsFromTheColourTheGameGives) {
  struct Case {
    const char* what;
    bool colourGiven;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"given", true, {0.25f, 0.5f, 0.75f}},
      {"not given", false, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    engine::ShellOptions options;
    options.fixedDeltaTime = 1.0 / 60.0;
    options.renderEvery = 2;
    if (c.colourGiven) options.clearColor = c.expected;
    engine::FrameLoop loop;
    NotingSurface surface;
    for (int i = 0; i < 4; ++i) loop.Step(engine, options, surface, 0.0);
    ASSERT_EQ(surface.clears.size(), 2u) << c.what << ": frames 0 and 2 are drawn";
    for (const glm::vec3& clear : surface.clears) EXPECT_EQ(clear, c.expected) << c.what;
  }
}

}  // namespace
