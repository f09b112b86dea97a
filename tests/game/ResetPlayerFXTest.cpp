/*
 * Checks the blink that fades a car's material through its "_Transparency" parameter. Each test
 * builds a one-box model carrying a renderer and the effect, steps frames or sets the transparency
 * directly, then reads the value back from the renderer's material. The effect switches itself off
 * at the start, so the tests that need it running let one frame pass before enabling it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ResetPlayerFX.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using Morvane::Gapdrive::ResetPlayerFX;

namespace {

class ResetPlayerFXTest : public testing_support::EngineFixture {
 protected:
  ResetPlayerFX* MakeCar(const char* shader) {
    Node* root = MakeRoot();
    Node* model = root->AddChild("Model");
    MeshData data;
    data.AddBox({0, 0, 0}, {1, 1, 2}, Colors::WHITE);
    renderer = model->AddComponent<MeshRenderer>(Mesh::Create(data), Material::Create(shader));
    return model->AddComponent<ResetPlayerFX>();
  }
  // Valid only after MakeCar has set the renderer, and meant for a shader that has the parameter.
  float Transparency() { return renderer->GetMaterial()->GetFloat("_Transparency"); }
  MeshRenderer* renderer = nullptr;
};

TEST_F(ResetPlayerFXTest, DisablesItselfOnFirstFrame) {
  // A new car stays solid until a protection switches the blink on.
  ResetPlayerFX* fx = MakeCar("World");
  for (int i = 0; i < 30; ++i) {
    Frames(1, 1.0f / 60.0f);
    ASSERT_EQ(Transparency(), 1.0f) << "frame " << i;
  }
  EXPECT_FALSE(fx->Enabled());
}

TEST_F(ResetPlayerFXTest, BlinksBetweenMinAndMaxWhileEnabled) {
  ResetPlayerFX* fx = MakeCar("World");
  Frames(1);
  fx->SetEnabled(true);
  float alpha = 1.0f;
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1, 1.0f / 60.0f);
    // Follows the effect's own phase, which starts at 1 and falls by 0.1 a frame. The tenth frame
    // reaches 0, where the cosine peaks at 1; the 26th reaches -1.6, where its size is about 0.03
    // and the clamp lifts it to 0.1.
    alpha -= (1.0f / 60.0f) * 6.0f;
    float expected = std::clamp(std::abs(std::cos(alpha)), 0.1f, 1.0f);
    ASSERT_NEAR(Transparency(), expected, 1e-4f) << "frame " << i;
    low = std::min(low, Transparency());
    high = std::max(high, Transparency());
  }
  EXPECT_FLOAT_EQ(low, 0.1f);
  EXPECT_GT(high, 0.95f);
  fx->SetEnabled(false);
  EXPECT_EQ(Transparency(), 1.0f) << "switching off restores full opacity";
}

TEST_F(ResetPlayerFXTest, MaterialWithoutTransparencyIsLeftAlone) {
  ResetPlayerFX* fx = MakeCar("UI");
  Frames(1);
  fx->SetEnabled(true);
  Frames(10);
  // A direct call must neither add the parameter to the material nor change alphaValue, which
  // stays at 1.
  fx->SetMaterialTransparency(0.3f);
  EXPECT_FALSE(renderer->GetMaterial()->HasParameter("_Transparency"));
  EXPECT_EQ(fx->alphaValue, 1.0f);
}

TEST_F(ResetPlayerFXTest, ValuesClampToMinMax) {
  ResetPlayerFX* fx = MakeCar("World");
  fx->MinMax = {0.2f, 0.8f};
  fx->SetMaterialTransparency(0.0f);
  EXPECT_FLOAT_EQ(Transparency(), 0.2f);
  fx->SetMaterialTransparency(5.0f);
  EXPECT_FLOAT_EQ(Transparency(), 0.8f);
}

}  // namespace
