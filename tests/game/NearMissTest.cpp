// When the player's car passes a traffic car close enough for a near miss.

#include <gtest/gtest.h>

#include "game/rules/NearMiss.h"

using Morvane::Gapdrive::IsNearMiss;

namespace {

// The bounds are 0.5 along, which still counts, and 1.5 across, which does not. Both are exact in
// binary, so the cases right on the edge do not hang on rounding.
TEST(NearMissTest, ACarCountsWithinReachAlongAndStrictlyWithinReachAcross) {
  struct Case {
    const char* name;
    glm::vec3 player, car;
    bool nearMiss;
  };
  // Only differences between the two places matter: a player at x 2.8, z 1.0 and a car at 1.5, 1.3
  // are 1.3 across and 0.3 along, a near miss.
  const Case cases[] = {
      {"alongside", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true},
      {"at the reach along, ahead", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.5f}, true},
      {"at the reach along, behind", {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, -0.5f}, true},
      {"past the reach along", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.51f}, false},
      {"just inside the reach across", {0.0f, 0.0f, 0.0f}, {-1.49f, 0.0f, 0.0f}, true},
      {"at the reach across", {0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, false},
      {"heights do not count", {0.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.2f}, true},
      {"measured from the player's car", {2.8f, 0.0f, 1.0f}, {1.5f, 0.0f, 1.3f}, true},
      {"an outer lane away", {2.8f, 0.0f, 1.0f}, {0.8f, 0.0f, 1.0f}, false},
      {"far up the road", {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 20.0f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNearMiss(c.player, c.car), c.nearMiss) << c.name;
}

}  // namespace
