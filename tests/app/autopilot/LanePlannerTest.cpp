/*
 * Checks how the planner turns a view of four lanes into a lane to steer for and a speed fraction
 * from 0 to 1. Small builders describe single lanes, the table combines them into road situations,
 * and each row is planned by a fresh LanePlanner with default tuning. The last test pins the time
 * to contact, the gap divided by the closing speed, from which the expected speeds follow.
 */
#include "app/autopilot/LanePlanner.h"

#include <cmath>
#include <array>
#include <string>

#include <gtest/gtest.h>

namespace {

using Morvane::Gapdrive::LanePlanner;
using Morvane::Gapdrive::LaneSight;
using Morvane::Gapdrive::RoadSight;

// For a deadly thing the nearest thing is the obstacle itself, so both pairs of fields get the
// same values. Otherwise the obstacle fields keep their defaults.
LaneSight Ahead(float gap, float closing, bool deadly = false) {
  LaneSight lane;
  lane.gap = gap;
  lane.closing = closing;
  lane.deadly = deadly;
  if (deadly) {
    lane.obstacleGap = gap;
    lane.obstacleClosing = closing;
  }
  return lane;
}
// Sets only the obstacle fields, so the nearest thing stays a harmless car with the barrier
// somewhere beyond it.
LaneSight BarrierBehind(LaneSight lane, float gap, float closing) {
  lane.obstacleGap = gap;
  lane.obstacleClosing = closing;
  return lane;
}
// A closing speed of 0 means no contact ever, so only besideClear makes this lane unusable.
LaneSight Beside() {
  LaneSight lane = Ahead(0.0f, 0.0f);
  lane.besideClear = false;
  return lane;
}
LaneSight Free() { return LaneSight{}; }
LaneSight WithCoin(LaneSight lane) {
  lane.coin = true;
  return lane;
}

struct Case {
  std::string name;
  // The rows use -2.8, -0.8, 0.8 and 2.8 for a car in lanes 0 to 3; 0.0 is between lanes 1 and 2.
  float carX;
  bool squeezed;
  std::array<LaneSight, 4> lanes;
  // The lane the car is already steering for. It can differ from where the car is: at x 0.0 with
  // heading 2 the car ahead in lane 1 is still 15 / 10 = 1.5 s away and limits the speed.
  int heading;
  int lane;     // expected lane
  // Between the two limits the speed is (time - 1.2) / 1.8: 2 s gives 0.4444, 2.5 s gives 0.7222
  // and 1.5 s gives 0.1667.
  float speed;  // expected speed fraction
};

class LanePlannerCases : public ::testing::TestWithParam<Case> {};

TEST_P(LanePlannerCases, ChoosesLaneAndSpeed) {
  const Case& c = GetParam();
  RoadSight sight;
  sight.carX = c.carX;
  sight.squeezed = c.squeezed;
  sight.lanes = c.lanes;
  const auto plan = LanePlanner().Plan(sight, c.heading);
  EXPECT_EQ(plan.lane, c.lane);
  EXPECT_NEAR(plan.speed, c.speed, 1e-3f);
}

// Default tuning: full speed from 3 s to contact, none below 1.2 s, 0.45 s a lane change, a
// 0.6 s bonus for the lane held, obstacles ranked 3 s lower while under 3 s away.
INSTANTIATE_TEST_SUITE_P(
    LanePlanner, LanePlannerCases,
    ::testing::Values(
        Case{"FreeRoadKeepsLaneAtFullSpeed", -0.8f, false, {Free(), Free(), Free(), Free()}, 1, 1, 1.0f},
        Case{"CarAheadSendsItToTheFreeNeighbour", 0.8f, false, {Free(), Free(), Ahead(20, 10), Ahead(10, 10)}, 2, 1, 1.0f},
        Case{"NeighboursTakenBesideStaysAndSlows", 0.8f, false, {Free(), Beside(), Ahead(20, 10), Beside()}, 2, 2, 0.4444f},
        Case{"NoWayThroughATakenLaneToAFreeOne", 2.8f, false, {Free(), Free(), Beside(), Ahead(25, 10)}, 3, 3, 0.7222f},
        Case{"ACarIsBetterToMeetThanAnObstacle", -0.8f, false, {Beside(), Ahead(25, 10, true), Ahead(25, 10), Beside()}, 1, 2, 0.7222f},
        Case{"AnObstacleBehindTheCarAheadSendsItAwayEarly", 0.8f, false, {Beside(), Free(), BarrierBehind(Ahead(40, 2), 80, 20), Free()}, 2, 1, 1.0f},
        Case{"BoxedInBeforeAnObstacleSpeedsUpPastTheCarBeside", -2.8f, false, {Ahead(50, 20, true), Beside(), Free(), Ahead(50, 20, true)}, 0, 0, 1.0f},
        Case{"BoxedInBehindACarFallsBackInstead", -2.8f, false, {BarrierBehind(Ahead(10, 2), 50, 20), Beside(), Free(), Free()}, 0, 0, 0.7222f},
        Case{"SqueezedFromTheSideSlowsAllItCan", 0.8f, true, {Free(), Free(), Free(), Free()}, 2, 2, 0.0f},
        Case{"KeepsItsLaneUnlessAnotherIsClearlyBetter", -2.8f, false, {Ahead(50, 10), Free(), Free(), Free()}, 0, 0, 1.0f},
        Case{"ContactCloseEverywhereSlowsAllItCan", -0.8f, false, {Ahead(5, 5), Ahead(5, 5), Ahead(5, 5), Ahead(5, 5)}, 1, 1, 0.0f},
        Case{"ACoinTipsTheBalance", -0.8f, false, {Free(), Ahead(40, 10), WithCoin(Free()), Free()}, 1, 2, 1.0f},
        Case{"WhileLeavingALaneItsContactStillCounts", 0.0f, false, {Free(), Ahead(15, 10), Free(), Free()}, 2, 2, 0.1667f}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(LanePlannerTest, TimeToContactIsInfiniteUnlessClosingIn) {
  EXPECT_FLOAT_EQ(LanePlanner::TimeToContact(Ahead(20, 10)), 2.0f);
  // A gap already below zero counts as contact now, not as a negative time.
  EXPECT_FLOAT_EQ(LanePlanner::TimeToContact(Ahead(-1, 10)), 0.0f);
  EXPECT_TRUE(std::isinf(LanePlanner::TimeToContact(Ahead(20, 0))));
  EXPECT_TRUE(std::isinf(LanePlanner::TimeToContact(Ahead(20, -3))));
  EXPECT_TRUE(std::isinf(LanePlanner::TimeToContact(Free())));
  // An obstacle behind a slow car comes first.
  EXPECT_FLOAT_EQ(LanePlanner::TimeToContact(BarrierBehind(Ahead(20, 2), 30, 20)), 1.5f);
  // The car would take 20 / 2 = 10 s and the barrier 30 / 20 = 1.5 s, so both functions give the
  // barrier's time.
  EXPECT_FLOAT_EQ(LanePlanner::TimeToObstacle(BarrierBehind(Ahead(20, 2), 30, 20)), 1.5f);
}

}  // namespace
