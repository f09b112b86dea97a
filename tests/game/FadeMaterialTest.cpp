/*
 * Follows one glow of FadeMaterial from enabling to its end, reading the intensity it writes to
 * the renderer's material. The component starts with the node, runs its curve over the duration,
 * then disables itself and hides the renderer; enabling it again replays the glow.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/FadeMaterial.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using Morvane::Gapdrive::FadeMaterial;

namespace {

class FadeMaterialTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    root = MakeRoot();
    shared = Material::Create("World");
    shared->SetFloat("_Intensity", 0.25f);
    MeshData data;
    data.AddBox({0, 0, 0}, {1, 1, 1}, Colors::WHITE);
    engine->BeginConstruction();
    glowNode = root->AddChild("Glow");
    renderer = glowNode->AddComponent<MeshRenderer>(Mesh::Create(data), shared);
    fade = glowNode->AddComponent<FadeMaterial>();
    fade->m_Curve = AnimationCurve::Lines({{0.0f, 0.0f}, {1.0f, 2.0f}});
    fade->m_Duration = 0.5f;
    engine->EndConstruction(glowNode);
  }
  // Reads the renderer's own material, which is not the shared one it was made with; the first
  // test checks that the shared value stays.
  float Intensity() { return renderer->GetMaterial()->GetFloat("_Intensity"); }

  Node* root = nullptr;
  Node* glowNode = nullptr;
  std::shared_ptr<Material> shared;
  MeshRenderer* renderer = nullptr;
  FadeMaterial* fade = nullptr;
};

TEST_F(FadeMaterialTest, LeftEnabledItGlowsOnceThenHides) {
  EXPECT_EQ(fade->originalValue, 0.25f);
  EXPECT_TRUE(renderer->Enabled());
  Frames(15, 0.02f);  // 0.3 s: the curve is at 0.6 of its length
  EXPECT_TRUE(fade->Enabled());
  // The curve value at 0.28 s, one step short of the time run: 0.28 / 0.5 = 0.56, doubled by the
  // curve to 1.12. The value at 0.3 s, 1.2, would lie outside the tolerance.
  EXPECT_NEAR(Intensity(), 1.12f, 0.05f);
  Frames(20, 0.02f);
  EXPECT_FALSE(fade->Enabled());
  EXPECT_FALSE(renderer->Enabled());
  EXPECT_EQ(Intensity(), 0.0f);
  EXPECT_EQ(shared->GetFloat("_Intensity"), 0.25f) << "the shared material is untouched";
}

TEST_F(FadeMaterialTest, SwitchingOffEndsAtOnceAndOnPlaysAgain) {
  Frames(5, 0.02f);
  fade->SetEnabled(false);
  EXPECT_EQ(Intensity(), 0.0f);
  EXPECT_FALSE(renderer->Enabled());
  Frames(5, 0.02f);
  EXPECT_EQ(Intensity(), 0.0f) << "the stopped glow does not write again";
  fade->SetEnabled(true);
  EXPECT_TRUE(renderer->Enabled());
  EXPECT_EQ(fade->timer, 0.02f) << "the first step ran at once";
  Frames(30, 0.02f);
  EXPECT_FALSE(fade->Enabled());
}

TEST_F(FadeMaterialTest, ZeroDurationEndsAtOnce) {
  // Off first, so that the enabling below is a fresh start with the zero duration.
  fade->SetEnabled(false);
  fade->m_Duration = 0.0f;
  fade->SetEnabled(true);
  EXPECT_FALSE(fade->Enabled());
  EXPECT_EQ(Intensity(), 0.0f);
}

TEST_F(FadeMaterialTest, WithoutRendererNothingBreaks) {
  Node* bare = root->AddChild("Bare");
  auto* lone = bare->AddComponent<FadeMaterial>();
  Frames(40, 0.02f);
  EXPECT_FALSE(lone->Enabled());
}

}  // namespace
