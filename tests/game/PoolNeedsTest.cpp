// The most copies of a pooled kind a level can have alive at once, from its row.

#include "game/PoolNeeds.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane::Gapdrive;

TEST(PoolNeedsTest, TrafficObstaclesAndCoinsFollowTheirSpacing) {
  struct Case {
    int trafficSpacing, minObstacleGap, maxObstacleGap;
    float coinsDistance;
    int traffic, obstacles, coins;
  };
  // Traffic rows from one spacing past 220 back to -50, four lanes each; obstacles and coins
  // from the far end of the road (216) back to -50.
  const Case cases[] = {
      {34, 14, 20, 8.0f, (304 / 34 + 1) * 4, 266 / 112 + 1, 266 / 8 + 1},
      {20, 6, 9, 4.0f, (290 / 20 + 1) * 4, 266 / 48 + 1, 266 / 4 + 1},
      {48, 0, 0, 5.0f, (318 / 48 + 1) * 4, 0, 266 / 5 + 1},
      {0, 6, 0, 0.0f, 0, 0, 0},   // no traffic, obstacles without a range, no coins
      {-5, 0, 9, -2.0f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    LevelDef level;
    level.trafficSpacing = c.trafficSpacing;
    level.minDistanceBetweenObstacles = c.minObstacleGap;
    level.maxDistanceBetweenObstacles = c.maxObstacleGap;
    level.coinsDistance = c.coinsDistance;
    EXPECT_EQ(MostTrafficAlive(level), c.traffic) << c.trafficSpacing;
    EXPECT_EQ(MostObstaclesAlive(level), c.obstacles) << c.minObstacleGap;
    EXPECT_EQ(MostCoinsAlive(level), c.coins) << c.coinsDistance;
  }
}

TEST(PoolNeedsTest, BuildingsFillBothSidesOfTheRoadByTheirSize) {
  // 27 units a side; an entry stands at the last unit it spans, one partly past the end counts.
  EXPECT_EQ(MostBuildingsAlive(1), 54);
  EXPECT_EQ(MostBuildingsAlive(2), 2 * 14);
  EXPECT_EQ(MostBuildingsAlive(3), 2 * 9);
  EXPECT_EQ(MostBuildingsAlive(0), 54) << "a size below one spans one unit";
  EXPECT_EQ(MostRoadPiecesAlive(), 27);
}

}  // namespace
