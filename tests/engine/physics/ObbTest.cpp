#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Obb.h"

using namespace engine;

namespace {

Obb Box(glm::vec3 center, glm::vec3 size, float yawDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return Obb::FromLocal(m, glm::vec3(0.0f), size);
}

TEST(ObbTest, RotatedBoxesThatOnlyTheirBoundingBoxesWouldTouchAreApart) {
  // Two unit boxes turned 45 degrees, corner towards corner: their axis-aligned bounds overlap.
  Obb a = Box({0, 0, 0}, {1, 1, 1}, 45.0f);
  Obb b = Box({1.3f, 0, 1.3f}, {1, 1, 1}, 45.0f);
  EXPECT_FALSE(Obb::Overlap(a, b));
  Obb c = Box({0.6f, 0, 0.6f}, {1, 1, 1}, 45.0f);
  EXPECT_TRUE(Obb::Overlap(a, c));
}

TEST(ObbTest, FaceContactPointsLieOnTheTouchingFaces) {
  // A car-sized box nosing 0.1 into the back of another, offset sideways by half its width.
  Obb player = Box({0, 0.5f, 0}, {1, 1, 2});
  Obb traffic = Box({0.5f, 0.5f, 1.9f}, {1, 1, 2});
  ContactManifold m;
  ASSERT_TRUE(Obb::Contact(player, traffic, m));
  EXPECT_GE(m.count, 2);
  EXPECT_NEAR(m.depth, 0.1f, 1e-4f);
  EXPECT_NEAR(m.normal.z, -1.0f, 1e-4f);  // pushes the player back
  for (int i = 0; i < m.count; ++i) {
    const glm::vec3 p = m.points[i].point;
    EXPECT_NEAR(p.z, 0.95f, 1e-3f);  // halfway between the overlapping faces
    EXPECT_GE(p.x, 0.0f - 1e-4f);    // only where the two faces overlap sideways
    EXPECT_LE(p.x, 0.5f + 1e-4f);
    EXPECT_NEAR(m.points[i].separation, -0.1f, 1e-3f);
  }
}

TEST(ObbTest, EdgeContactOfCrossedBoxes) {
  // Two bars turned onto their edges, crossing at right angles, one resting 0.05 into the other.
  const float half = std::sqrt(0.5f);
  glm::mat4 ma = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(1, 0, 0));
  Obb a = Obb::FromLocal(ma, glm::vec3(0.0f), {4, 1, 1});
  glm::mat4 mb = glm::translate(glm::mat4(1.0f), glm::vec3(0, 2 * half - 0.05f, 0));
  mb = glm::rotate(mb, glm::radians(45.0f), glm::vec3(0, 0, 1));
  Obb b = Obb::FromLocal(mb, glm::vec3(0.0f), {1, 1, 4});
  ContactManifold manifold;
  ASSERT_TRUE(Obb::Contact(a, b, manifold));
  ASSERT_EQ(manifold.count, 1);
  EXPECT_NEAR(manifold.depth, 0.05f, 1e-3f);
  EXPECT_NEAR(manifold.points[0].point.x, 0.0f, 1e-3f);
  EXPECT_NEAR(manifold.points[0].point.y, half - 0.025f, 1e-3f);
  EXPECT_NEAR(manifold.points[0].point.z, 0.0f, 1e-3f);
  EXPECT_NEAR(manifold.normal.y, -1.0f, 1e-3f);
}

TEST(ObbTest, RayHitsTheNearFaceAndNotFromInside) {
  Obb box = Box({0, 0, 5}, {2, 2, 2}, 30.0f);
  float distance = 0.0f;
  glm::vec3 normal;
  ASSERT_TRUE(box.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, distance, normal));
  // The face turned 30 degrees: the ray meets it at 5 - 1/cos(30).
  EXPECT_NEAR(distance, 5.0f - 1.0f / std::cos(glm::radians(30.0f)), 1e-4f);
  EXPECT_LT(normal.z, 0.0f);
  EXPECT_FALSE(box.Raycast({0, 0, 0}, {0, 0, 1}, 3.0f, distance, normal));  // too short
  EXPECT_FALSE(box.Raycast({0, 0, 5}, {0, 0, 1}, 10.0f, distance, normal));  // starts inside
  EXPECT_FALSE(box.Raycast({0, 0, 0}, {0, 0, -1}, 10.0f, distance, normal));  // points away
  Obb upright = Box({0, 0, 5}, {2, 2, 2});
  EXPECT_FALSE(upright.Raycast({0, 0, 4}, {0, 0, 1}, 10.0f, distance, normal));  // starts on its face
}

}  // namespace
