/*
 * Checks the life of particle bursts drawn as canvas quads: how they start, move, fade and end,
 * and how a system acts together with the systems on its child nodes. Make sets the burst size and
 * a fixed lifetime, so the tests can tell by frame count which particles are still alive. Playing,
 * clearing and the alive state cover the children, while the particle count covers one system
 * alone.
 */
#include "engine/ui/UIParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using testing_support::UITestFixture;

class UIParticleSystemTest : public UITestFixture {
 protected:
  engine::UIParticleSystem* Make(engine::Node* parent, int count, float lifetime) {
    auto* system = AddRect(parent, "Particles", {540, 960}, {10, 10})->AddComponent<engine::UIParticleSystem>();
    system->burstCount = count;
    // Equal ends of the range give the particles of a burst the same lifetime.
    system->startLifetime = {lifetime, lifetime};
    return system;
  }
};

TEST_F(UIParticleSystemTest, PlayBurstsHereAndOnTheChildSystems) {
  auto* stars = Make(canvasNode, 12, 1.0f);
  auto* confetti = Make(stars->GetNode(), 30, 2.0f);
  stars->Play();
  EXPECT_EQ(stars->ParticleCount(), 12u);
  EXPECT_EQ(confetti->ParticleCount(), 30u);
  Frames(1);
  // One quad a particle, drawn on the canvas.
  EXPECT_EQ(stars->Mesh().CurrentVertCount(), 4 * 12);
  EXPECT_TRUE(stars->IsAlive());
  // Long enough for the stars' lifetime of 1 to pass, but not for the confetti's 2. The next 60
  // frames outlast that too.
  Frames(70);
  EXPECT_EQ(stars->ParticleCount(), 0u);
  EXPECT_TRUE(stars->IsAlive()) << "the confetti still falls";
  Frames(60);
  EXPECT_FALSE(stars->IsAlive());
  EXPECT_EQ(stars->Mesh().CurrentVertCount(), 0);
}

TEST_F(UIParticleSystemTest, ParticlesFlyOutFallAndFadeWhateverTheTimeScale) {
  auto* system = Make(canvasNode, 40, 1.0f);
  system->spread = 30.0f;  // all thrown upwards
  system->drag = 0.0f;
  // Scaled time stands still from here, so particles that still move and fade in the frames below
  // must be running on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  system->Play();
  system->Simulate(0.1f);
  Frames(6);
  float lowest = 1e9f;
  for (const auto& v : system->Mesh().Vertices()) lowest = std::min(lowest, v.position.y);
  // Vertex positions are relative to the node, so above zero means above its centre.
  EXPECT_GT(lowest, 0.0f) << "every particle rose from the node";
  Frames(40);
  int faded = 0;
  for (const auto& v : system->Mesh().Vertices()) faded += v.color.a < 255 ? 1 : 0;
  EXPECT_EQ(faded, system->Mesh().CurrentVertCount()) << "past half their life every particle fades";
  // The scale is static state, so it is put back rather than left at zero after this test.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIParticleSystemTest, ClearAndDisableDropTheParticles) {
  auto* system = Make(canvasNode, 10, 5.0f);
  auto* child = Make(system->GetNode(), 10, 5.0f);
  system->Play();
  system->Clear();
  // The alive state includes the child, so clearing the parent must have emptied both systems.
  EXPECT_FALSE(system->IsAlive());
  system->Play();
  // Deactivating the child drops its own 10 particles and leaves the parent's 10 flying.
  child->GetNode()->SetActive(false);
  EXPECT_EQ(child->ParticleCount(), 0u);
  EXPECT_EQ(system->ParticleCount(), 10u);
}

}  // namespace
