/*
 * Steps the engine in 0.02 s frames and watches a node's localScale while Blink runs. Each test
 * gets a fresh node with the component attached, so no scale or tween carries over from another
 * test.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"
#include "ui/ParticleTarget.h"

using namespace engine;
using Morvane::Gapdrive::ParticleTarget;

namespace {

class ParticleTargetTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    node = MakeRoot()->AddChild("Counter");
    target = node->AddComponent<ParticleTarget>();
  }
  Node* node = nullptr;
  ParticleTarget* target = nullptr;
};

TEST_F(ParticleTargetTest, BlinkPunchesScaleAndSettlesBackToOne) {
  target->Blink();
  float largest = 0.0f;
  // Reads the scale after each frame, because the swing may go to either side of 1 and its peak
  // falls on no fixed frame.
  for (int i = 0; i < 20; ++i) {
    Frames(1, 0.02f);
    largest = std::max(largest, std::abs(node->localScale.x - 1.0f));
  }
  EXPECT_GT(largest, 0.05f) << "the scale swings";
  EXPECT_LE(largest, 0.2f + 1e-4f);
  Frames(20, 0.02f);
  EXPECT_NEAR(node->localScale.x, 1.0f, 1e-4f);
}

TEST_F(ParticleTargetTest, RepeatedBlinkRestartsFromScaleOne) {
  // With a scale of 3 and another tween running, the node can read 1 only if Blink resets it
  // first.
  node->localScale = glm::vec3(3.0f);
  TweenLocalScale(node, 5.0f, 2.0f);
  target->Blink();
  EXPECT_EQ(node->localScale, glm::vec3(1.0f));
  Frames(10, 0.02f);
  target->Blink();
  EXPECT_EQ(node->localScale, glm::vec3(1.0f));
  Frames(60, 0.02f);
  EXPECT_NEAR(node->localScale.x, 1.0f, 1e-4f) << "the earlier scale tween was stopped";
}

TEST_F(ParticleTargetTest, DisabledBlinkLeavesElementAlone) {
  target->enableBlink = false;
  node->localScale = glm::vec3(2.0f);
  target->Blink();
  Frames(10, 0.02f);
  EXPECT_EQ(node->localScale, glm::vec3(2.0f));
}

}  // namespace
