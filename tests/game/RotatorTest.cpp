/*
 * Checks that a rotator turns its own node counter-clockwise about z at its angular speed in
 * degrees per second.
 */
#include "game/Rotator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::Rotator;

namespace {

class RotatorTest : public testing_support::EngineFixture {};

TEST_F(RotatorTest, TurnsItsNodeAboutItsOwnZ) {
  auto* rotator = MakeRoot()->AddComponent<Rotator>();
  rotator->angularSpeed = 90.0f;
  // Sixty turning frames of 1.5 degrees each make the expected 90.
  Frames(61, 1.0f / 60.0f);  // the first frame starts it
  const glm::vec3 right = rotator->GetNode()->TransformDirection({1, 0, 0});
  EXPECT_NEAR(glm::degrees(std::atan2(right.y, right.x)), 90.0f, 2.0f);
}

}  // namespace
