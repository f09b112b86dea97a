/*
 * Drives particle systems in two ways: by calling Simulate with chosen steps, and through engine
 * frames where the time scale, or drawing itself, is under test. The first fixture gives each test
 * a new system whose particles live exactly one second, so counts can be worked out from burst
 * times. The drawing test uses the rendering fixture instead and checks frame statistics and one
 * pixel.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    root = MakeRoot();
    ps = root->AddChild("Sparks")->AddComponent<ParticleSystem>();
    ps->startLifetime = {1.0f, 1.0f};
  }
  Node* root = nullptr;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstEmitsOnceAndParticlesExpire) {
  ps->bursts = {{0.0f, 10}, {0.5f, 5}};
  ps->duration = 2.0f;
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 10u);
  // The clock is now at 0.6, past the second burst at 0.5, while the first ten are still younger
  // than a second.
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->ParticleCount(), 15u);
  ps->Simulate(0.5f);  // first ten reach their one-second life
  EXPECT_EQ(ps->ParticleCount(), 5u);
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsPlaying()) << "a non-looping system ends after its duration";
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndRateKeepsEmitting) {
  ps->looping = true;
  ps->duration = 1.0f;
  ps->bursts = {{0.0f, 3}};
  ps->startLifetime = {10.0f, 10.0f};
  ps->Play();
  // Stopping at 2.9 keeps clear of 3.0, where float rounding could decide whether a fourth burst
  // fires.
  for (int i = 0; i < 29; ++i) ps->Simulate(0.1f);  // 2.9 seconds: three cycles started
  EXPECT_EQ(ps->ParticleCount(), 9u);
  EXPECT_TRUE(ps->IsPlaying());
  // Passing true removes live particles too; the nine would otherwise live ten seconds and spoil
  // the next count.
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0u);

  ps->bursts.clear();
  ps->rateOverTime = 20.0f;
  ps->Play();
  // Each step emits 20 * 0.05 = 1 particle.
  for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
  EXPECT_EQ(ps->ParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, MultipliersGravityAndCapApply) {
  ps->startSpeed = {2.0f, 2.0f};
  ps->startSpeedMultiplier = 3.0f;
  ps->startSize = {0.5f, 0.5f};
  ps->startSizeMultiplier = 2.0f;
  ps->startLifetimeMultiplier = 4.0f;
  ps->shape = ParticleShape::CONE;
  // With no spread every particle leaves along +z, so 2 * 3 = 6 units a second shows in z alone
  // and gravity in y alone.
  ps->coneAngle = 0.0f;
  ps->gravityModifier = 1.0f;
  ps->maxParticles = 3;
  ps->Emit(10);
  ASSERT_EQ(ps->ParticleCount(), 3u);
  const auto& p = ps->Particles()[0];
  EXPECT_FLOAT_EQ(glm::length(p.velocity), 6.0f);
  EXPECT_FLOAT_EQ(p.size, 1.0f);
  EXPECT_FLOAT_EQ(p.lifetime, 4.0f);
  ps->Simulate(1.0f);
  EXPECT_NEAR(ps->Particles()[0].velocity.y, -9.81f, 1e-4f);
  EXPECT_NEAR(ps->Particles()[0].position.z, 6.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, FadesOverLifeAndFollowsEngineTime) {
  ps->startColorMin = ps->startColorMax = Colors::RED;
  ps->Emit(1);
  Frames(30, 1.0f / 60.0f);  // half a second of engine time
  ASSERT_EQ(ps->ParticleCount(), 1u);
  // The tolerance of 0.02 leaves room for one frame of 1/60 = 0.017.
  EXPECT_NEAR(ps->CurrentColor(ps->Particles()[0]).a, 0.5f, 0.02f);
  Time::SetTimeScale(0.0f);
  Frames(60);
  EXPECT_EQ(ps->ParticleCount(), 1u) << "a paused game freezes particles";
  Time::SetTimeScale(1.0f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenCreated) {
  Node* n = root->AddChild("Auto");
  auto* autoPs = n->AddComponent<ParticleSystem>();
  EXPECT_FALSE(autoPs->IsPlaying());
  // The flag is set after AddComponent, yet still in time, because the system starts only once
  // construction ends.
  engine->BeginConstruction();
  Node* built = root->AddChild("Built");
  auto* awake = built->AddComponent<ParticleSystem>();
  awake->playOnAwake = true;
  engine->EndConstruction(built);
  EXPECT_TRUE(awake->IsPlaying());
}

class ParticleDrawTest : public render_testing::RenderFixture {};

TEST_F(ParticleDrawTest, SystemsSharingAMaterialDrawInOneCall) {
  MakeCamera();
  auto material = Material::Create("ParticleAlpha");
  for (int i = 0; i < 3; ++i) {
    auto* ps = root->AddChild("Fx")->AddComponent<ParticleSystem>();
    ps->material = material;
    ps->shape = ParticleShape::POINT;
    ps->startSpeed = {0.0f, 0.0f};
    ps->startSize = {3.0f, 3.0f};
    ps->fadeOut = false;
    ps->Emit(4);
  }
  Frames(1);
  EXPECT_EQ(Renderer().LastFrameStats().particles, 12);
  EXPECT_EQ(Renderer().LastFrameStats().drawCalls, 1);
  EXPECT_GT(Pixel(32, 32).r, 0.5f) << "the soft dot is drawn at the centre";
}

}  // namespace
