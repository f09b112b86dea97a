/*
 * Checks that Init places an Obstacle and gathers the colliders of its whole node tree. The
 * colliders sit on the object, a child and a grandchild, and are added after the Obstacle itself,
 * so gathering has to happen in Init.
 */
#include "game/Obstacle.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::Obstacle;

namespace {

class ObstacleTest : public testing_support::EngineFixture {};

TEST_F(ObstacleTest, InitGathersTheCollidersOfTheObjectAndAllItsChildren) {
  engine::Node* root = MakeRoot();
  auto* obstacle = root->AddComponent<Obstacle>();
  auto* own = root->AddComponent<engine::BoxCollider>();
  auto* left = root->AddChild("Solid")->AddComponent<engine::BoxCollider>();
  auto* deep = root->AddChild("Frame")->AddChild("Solid")->AddComponent<engine::BoxCollider>();
  root->localPosition = {3.0f, 2.0f, 1.0f};
  obstacle->Init(96.0f);
  // Only z comes from the argument; x and y go back to zero, so (3, 2, 1) becomes (0, 0, 96).
  EXPECT_EQ(root->localPosition, glm::vec3(0.0f, 0.0f, 96.0f));
  ASSERT_EQ(obstacle->Colliders().size(), 3u);
  for (const engine::Collider* c : {static_cast<engine::Collider*>(own), static_cast<engine::Collider*>(left),
                                    static_cast<engine::Collider*>(deep)}) {
    EXPECT_TRUE(obstacle->Owns(c));
  }
  // A second life gathers afresh instead of piling up.
  obstacle->Init(10.0f);
  EXPECT_EQ(obstacle->Colliders().size(), 3u);
}

}  // namespace
