/*
 * Exercises a coin component that picks up a spinner component sitting on the same node and passes
 * it a speed. The spinner is added before Init runs, and the coin is never handed it directly.
 */
#include "game/RewardCoin.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "game/Rotateable.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::RewardCoin;
using Morvane::Gapdrive::Rotateable;

namespace {

class RewardCoinTest : public testing_support::EngineFixture {};

TEST_F(RewardCoinTest, ACoinWithoutASpinnerStillInitialises) {
  auto* coin = MakeRoot()->AddComponent<RewardCoin>();
  EXPECT_EQ(coin->Init(180.0f), coin);
  EXPECT_EQ(coin->Spinner(), nullptr);
}

TEST_F(RewardCoinTest, TheSpinnerTurnsTheModelAtTheGivenSpeed) {
  engine::Node* root = MakeRoot();
  engine::Node* model = root->AddChild("Model");
  auto* spinner = root->AddComponent<Rotateable>();
  spinner->modelTransfrom = model;
  auto* coin = root->AddComponent<RewardCoin>();
  coin->Init(90.0f);
  ASSERT_EQ(coin->Spinner(), spinner);
  EXPECT_FLOAT_EQ(spinner->rotationSpeed, 90.0f);
  // Thirty frames at 90 degrees per second come to 45 degrees; losing one 1.5 degree frame leaves
  // 43.5, inside the tolerance of 2.
  Frames(30, 1.0f / 60.0f);  // half a second: a quarter turn, less the frame before the first update
  const glm::vec3 forward = model->TransformDirection({0, 0, 1});
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 45.0f, 2.0f);
}

}  // namespace
