/*
 * Sets Euler angles in degrees on a node and reads them back after their conversion to a
 * quaternion.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"

using namespace engine;

namespace {

TEST(NodeEulerTest, ReadingLocalEulerAnglesGivesBackWhatWasSet) {
  const glm::vec3 cases[] = {{30, 40, 10}, {0, 200 - 360, 0}, {-60, 10, -170}, {89, 0, 0}, {0, 0, 45}, {10, -120, 75}};
  for (glm::vec3 set : cases) {
    Node node;
    node.SetLocalEulerAngles(set);
    glm::vec3 read = node.LocalEulerAngles();
    EXPECT_NEAR(read.x, set.x, 1e-3f) << set.x << " " << set.y << " " << set.z;
    EXPECT_NEAR(read.y, set.y, 1e-3f) << set.x << " " << set.y << " " << set.z;
    EXPECT_NEAR(read.z, set.z, 1e-3f) << set.x << " " << set.y << " " << set.z;
  }
}

TEST(NodeEulerTest, StraightUpStillGivesTheSameRotation) {
  Node node;
  node.SetLocalEulerAngles({90, 30, 20});
  glm::quat before = node.localRotation;
  node.SetLocalEulerAngles(node.LocalEulerAngles());
  // At 90 degrees of pitch, different angles can describe one rotation, so rotations are compared.
  // A quaternion and its negative turn alike, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(before, node.localRotation)), 1.0f, 1e-4f);
}

}  // namespace
