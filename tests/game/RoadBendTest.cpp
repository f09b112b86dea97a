/*
 * Checks that culling takes the road's bend into account. The shader bends what it draws by the
 * global "_Curve" while CURVE_ON is set, and the renderer learns of that shift through drawnShift;
 * a box outside the straight view shows up only when both are in place.
 */
#include "game/RoadBend.h"

#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_testing::Near;

namespace {

class RoadBendTest : public render_testing::RenderFixture {};

// A box far to the left, 20 ahead of the camera, that a strong bend draws straight ahead: the
// front face, 19.5 ahead, moves by 500 * 19.5^2 / 10000 = 19.01 units.
TEST_F(RoadBendTest, WhatTheBendDrawsIntoViewIsNotCulled) {
  struct Case {
    const char* what;
    bool bendGiven;
    bool curveOn;
    int drawn;
  };
  // In the second case the shader would still bend the box into view, but culling judges it where
  // it stands, at x -19.01, and drops it first.
  const Case cases[] = {
      {"bent into view", true, true, 1},
      {"the renderer not told of the bend", false, true, 0},
      {"no bend this frame", true, false, 0},
  };
  Camera* camera = MakeCamera();
  camera->GetNode()->localPosition = {0.0f, 0.0f, -20.0f};
  MakeBox({-19.01f, 0.0f, 0.0f}, Colors::RED);
  Shader::SetGlobalVector("_Curve", glm::vec4(500.0f, 0.0f, 0.0f, 0.0f));
  for (const Case& c : cases) {
    Renderer().drawnShift = c.bendGiven ? std::make_shared<Morvane::Gapdrive::RoadBend>() : nullptr;
    if (c.curveOn) {
      Shader::EnableKeyword("CURVE_ON");
    } else {
      Shader::DisableKeyword("CURVE_ON");
    }
    Frames(1);
    EXPECT_EQ(Renderer().LastFrameStats().renderers, c.drawn) << c.what;
    // The shift of about 19.01 cancels the box's x, so it lands on the pixel read here.
    EXPECT_TRUE(Near(Pixel(32, 32), c.drawn ? Colors::RED : Colors::BLACK)) << c.what;
  }
}

}  // namespace
