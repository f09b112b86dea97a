/*
 * Checks that a Points marker logs its score and removes itself when something enters its trigger.
 */
#include "game/Points.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::Points;

namespace {

class PointsTest : public testing_support::EngineFixture {};

TEST_F(PointsTest, SomethingEnteringLogsFiveAndRemovesTheMarker) {
  engine::Node* root = MakeRoot();
  engine::Node* marker = root->AddChild("Points");
  // As a trigger the box reports an overlap without pushing the car away.
  marker->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* points = marker->AddComponent<Points>();
  points->Init({0.0f, 0.0f, 10.0f});
  EXPECT_EQ(marker->Position(), glm::vec3(0.0f, 0.0f, 10.0f));
  engine::Node* car = root->AddChild("Car");
  car->AddComponent<engine::Rigidbody>()->isKinematic = true;
  car->AddComponent<engine::BoxCollider>();
  // The car is put right on the marker, so they overlap from the start, and two frames are enough
  // for the contact and the removal.
  car->localPosition = {0.0f, 0.0f, 10.0f};
  Frames(2);
  EXPECT_TRUE(log.Has("+5"));
  EXPECT_EQ(root->Find("Points"), nullptr);
}

}  // namespace
