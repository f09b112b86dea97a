// A traffic car's driving mind, one step at a time, against a road described by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/RoadGeometry.h"
#include "game/rules/TrafficDriving.h"

using namespace Morvane::Gapdrive;

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float NONE = std::numeric_limits<float>::infinity();

// The road as the car sees it: what stands ahead, what moves ahead (`aheadGap` in front of the
// car's front), which lanes are taken far and near, whether a roadblock stands beside it, and
// the lane step its dice give, and which lanes something standing closes ahead.
struct Seen {
  float standingGap = NONE;
  ThingAhead ahead{};
  float aheadGap = 0.0f;
  std::vector<int> takenFar{};
  std::vector<int> takenNear{};
  bool blockBeside = false;
  int laneStep = 0;
  // Lanes something standing closes ahead.
  std::vector<int> closed{};
};

class FakeSight final : public TrafficSight {
 public:
  explicit FakeSight(const Seen& seen) : seen_(seen) {}
  float StandingObstacleAhead(float distance) const override { return seen_.standingGap <= distance ? seen_.standingGap : NONE; }
  ThingAhead Ahead(float distance) const override {
    return seen_.ahead.kind != ThingAhead::Kind::NOTHING && seen_.aheadGap <= distance ? seen_.ahead : ThingAhead{};
  }
  bool LaneTaken(int lane, float distance) const override {
    const std::vector<int>& taken = distance >= MIRROR_LOOK ? seen_.takenFar : seen_.takenNear;
    for (int l : taken) {
      if (l == lane) return true;
    }
    return false;
  }
  bool StandingObstacleBeside(float, float, float ahead) const override {
    lastBesideAhead = ahead;
    return seen_.blockBeside;
  }
  mutable float lastBesideAhead = -1.0f;
  bool LaneClosedAhead(int lane, float) const override {
    return std::find(seen_.closed.begin(), seen_.closed.end(), lane) != seen_.closed.end();
  }
  int DrawLaneStep() override {
    ++draws;
    return seen_.laneStep;
  }
  int draws = 0;

 private:
  Seen seen_;
};

ThingAhead Thing(ThingAhead::Kind kind, float z, float speed = 0.0f) { return ThingAhead{kind, z, speed}; }

constexpr ThingAhead::Kind CAR = ThingAhead::Kind::TRAFFIC_CAR;
constexpr ThingAhead::Kind PLAYER = ThingAhead::Kind::PLAYER_CAR;
constexpr ThingAhead::Kind OTHER = ThingAhead::Kind::OTHER;

struct Case {
  const char* name;
  TrafficDrive before;
  Seen seen;
  // The car's place: x, z of its body (its front is `length` further on, as the probes see it).
  TrafficPlace place;
  TrafficDrive after;
  float sideways = 0.0f;
  int draws = 0;
};

TrafficDrive Drive(AIState state, int lane, int target, float speed, float defaultSpeed = 20.0f, float targetSpeed = 0.0f,
                   bool restarting = false) {
  return TrafficDrive{state, lane, target, defaultSpeed, speed, targetSpeed, restarting};
}

TEST(TrafficDrivingTest, OneStepFollowsTheRulesOfTheRoad) {
  using S = AIState;
  const float left = Road::LANE_X[1], right = Road::LANE_X[2];
  const std::vector<Case> cases = {
      {"a free road keeps it cruising", Drive(S::DRIVING, 1, 1, 20), {}, {left, 0, 4}, Drive(S::DRIVING, 1, 1, 20)},
      {"a car within its safety distance starts it slowing", Drive(S::DRIVING, 1, 1, 20),
       {.ahead = Thing(CAR, 6, 10), .aheadGap = 2}, {left, 0, 4}, Drive(S::DECELERATING, 1, 1, 20)},
      {"a car beyond its safety distance goes unseen", Drive(S::DRIVING, 1, 1, 20),
       {.ahead = Thing(CAR, 8, 10), .aheadGap = 4}, {left, 0, 4}, Drive(S::DRIVING, 1, 1, 20)},
      {"slowing with the road clear again speeds it up", Drive(S::DECELERATING, 1, 1, 15), {}, {left, 0, 4},
       Drive(S::ACCELERATING, 1, 1, 15)},
      // 2 short of the car ahead: it slows by the near rate and aims at the slower car's speed.
      {"closing in on a slower car slows it and aims at that car's speed", Drive(S::DECELERATING, 1, 1, 20),
       {.ahead = Thing(CAR, 6, 10), .aheadGap = 2}, {left, 0, 4}, Drive(S::DECELERATING, 1, 1, 19.8f, 20, 10)},
      // Within FOLLOW_GAP of the car ahead: 0.9 of its speed, then the near rate.
      {"right behind a car it drops below that car's speed", Drive(S::DECELERATING, 1, 1, 20, 20, 5),
       {.ahead = Thing(CAR, 4.3f, 10), .aheadGap = 0.3f}, {left, 0, 4}, Drive(S::ACCELERATING, 1, 1, 8.91f, 20, 5)},
      {"right behind the player's car it drops below the player's speed", Drive(S::DECELERATING, 1, 1, 20, 20, 5),
       {.ahead = Thing(PLAYER, 4.3f, 10), .aheadGap = 0.3f}, {left, 0, 4}, Drive(S::ACCELERATING, 1, 1, 8.91f, 20, 5)},
      {"right behind anything else it only slows", Drive(S::DECELERATING, 1, 1, 20, 20, 5),
       {.ahead = Thing(OTHER, 4.3f), .aheadGap = 0.3f}, {left, 0, 4}, Drive(S::ACCELERATING, 1, 1, 19.8f, 20, 5)},
      {"below the speed it aims at it speeds up", Drive(S::ACCELERATING, 1, 1, 10, 20, 12), {}, {left, 0, 4},
       Drive(S::ACCELERATING, 1, 1, 10.1f, 20, 12)},
      {"at the speed it aims at it checks its mirrors", Drive(S::ACCELERATING, 1, 1, 12, 20, 12), {}, {left, 0, 4},
       Drive(S::CHECK_MIRRORS, 1, 1, 12, 20, 12)},
      {"a free lane beside starts a lane change", Drive(S::CHECK_MIRRORS, 1, 1, 12), {.laneStep = 1}, {left, 0, 4},
       Drive(S::CHANGING_LANE, 1, 2, 12), 0.0f, 1},
      {"a taken lane keeps it checking", Drive(S::CHECK_MIRRORS, 1, 1, 12), {.takenFar = {2}, .laneStep = 1}, {left, 0, 4},
       Drive(S::CHECK_MIRRORS, 1, 2, 12), 0.0f, 1},
      {"no lane past the right edge", Drive(S::CHECK_MIRRORS, 3, 3, 12), {.takenFar = {3}, .laneStep = 1}, {Road::LANE_X[3], 0, 4},
       Drive(S::CHECK_MIRRORS, 3, 3, 12), 0.0f, 1},
      {"no lane past the left edge", Drive(S::CHECK_MIRRORS, 0, 0, 12), {.takenFar = {0}, .laneStep = -1}, {Road::LANE_X[0], 0, 4},
       Drive(S::CHECK_MIRRORS, 0, 0, 12), 0.0f, 1},
      {"a lane change moves it across at the tuned rate", Drive(S::CHANGING_LANE, 1, 2, 12), {}, {left, 0, 4},
       Drive(S::CHANGING_LANE, 1, 2, 12), LANE_CHANGE_PER_FRAME},
      {"the new lane filling up turns it back", Drive(S::CHANGING_LANE, 1, 2, 12), {.takenNear = {2}}, {0.0f, 0, 4},
       Drive(S::CHANGING_LANE, 2, 1, 12), -LANE_CHANGE_PER_FRAME},
      {"a roadblock beside turns it back without a move", Drive(S::CHANGING_LANE, 1, 2, 12), {.blockBeside = true}, {0.0f, 0, 4},
       Drive(S::CHANGING_LANE, 2, 1, 12)},
      {"a lane closed ahead is no way out", Drive(S::CHECK_MIRRORS, 1, 1, 12), {.laneStep = 1, .closed = {2}}, {left, 0, 4},
       Drive(S::CHECK_MIRRORS, 1, 2, 12), 0.0f, 1},
      {"a lane found closed during the change turns it back to its open lane", Drive(S::CHANGING_LANE, 1, 2, 12), {.closed = {2}},
       {0.0f, 0, 4}, Drive(S::CHANGING_LANE, 2, 1, 12), -LANE_CHANGE_PER_FRAME},
      // Roadworks over the two left lanes: from lane 1 towards lane 0 it turns back, out towards
      // the open right lanes.
      {"between two closed lanes it heads for the open side", Drive(S::CHANGING_LANE, 1, 0, 12), {.closed = {0, 1}},
       {-1.8f, 0, 4}, Drive(S::CHANGING_LANE, 0, 1, 12), LANE_CHANGE_PER_FRAME},
      {"turned back between two closed lanes it does not swing back again", Drive(S::CHANGING_LANE, 0, 1, 12), {.closed = {0, 1}},
       {-1.8f, 0, 4}, Drive(S::CHANGING_LANE, 0, 1, 12), LANE_CHANGE_PER_FRAME},
      // Cones over the middle lanes: open lanes lie both ways, so it carries on.
      {"with open lanes both ways it carries on", Drive(S::CHANGING_LANE, 1, 2, 12), {.closed = {1, 2}}, {0.0f, 0, 4},
       Drive(S::CHANGING_LANE, 1, 2, 12), LANE_CHANGE_PER_FRAME},
      {"near the new lane's centre the change ends", Drive(S::CHANGING_LANE, 1, 2, 12), {}, {right - 0.04f, 0, 4},
       Drive(S::OVERTAKING, 2, 2, 12)},
      {"overtaking speeds it up gently", Drive(S::OVERTAKING, 2, 2, 10), {}, {right, 0, 4}, Drive(S::OVERTAKING, 2, 2, 10.01f)},
      {"past a roadblock it pulls away as from a standstill", Drive(S::OVERTAKING, 2, 2, 10, 20, 0, true), {}, {right, 0, 4},
       Drive(S::OVERTAKING, 2, 2, 10.1f, 20, 0, true)},
      {"back at cruising speed it drives on", Drive(S::OVERTAKING, 2, 2, 20.5f, 20, 0, true), {}, {right, 0, 4},
       Drive(S::DRIVING, 2, 2, 20)},
      // A stopping gap of 5 at 14 units/s^2 allows sqrt(140); the mirrors are checked at once.
      {"a roadblock ahead brakes it and sends it looking for a lane", Drive(S::DRIVING, 1, 1, 20), {.standingGap = 5.6f, .takenFar = {1}},
       {left, 0, 4}, Drive(S::CHECK_MIRRORS, 1, 1, std::sqrt(140.0f), 20, 0, true), 0.0f, 1},
      {"at a roadblock it may stand still", Drive(S::DRIVING, 1, 1, 3), {.standingGap = 0.5f, .takenFar = {1}}, {left, 0, 4},
       Drive(S::CHECK_MIRRORS, 1, 1, 0, 20, 0, true), 0.0f, 1},
      {"a roadblock ahead does not stop a lane change under way", Drive(S::CHANGING_LANE, 1, 2, 20), {.standingGap = 5.6f},
       {left, 0, 4}, Drive(S::CHANGING_LANE, 1, 2, std::sqrt(140.0f), 20, 0, true), LANE_CHANGE_PER_FRAME},
      {"without a roadblock it never crawls", Drive(S::DRIVING, 1, 1, 0.2f), {}, {left, 0, 4}, Drive(S::DRIVING, 1, 1, LEAST_SPEED)},
      {"nor drives faster than it cruises", Drive(S::DRIVING, 1, 1, 80), {}, {left, 0, 4}, Drive(S::DRIVING, 1, 1, 20)},
      {"a slow cruiser still drives at the least speed", Drive(S::DRIVING, 1, 1, 3, 0.5f), {}, {left, 0, 4},
       Drive(S::DRIVING, 1, 1, LEAST_SPEED, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrafficDrive drive = c.before;
    FakeSight sight(c.seen);
    const float sideways = StepTrafficCar(drive, sight, c.place, DT);
    EXPECT_EQ(static_cast<int>(drive.aiState), static_cast<int>(c.after.aiState));
    EXPECT_EQ(drive.lane, c.after.lane);
    EXPECT_EQ(drive.targetLane, c.after.targetLane);
    EXPECT_NEAR(drive.speed, c.after.speed, 1e-4f);
    EXPECT_FLOAT_EQ(drive.targetSpeed, c.after.targetSpeed);
    EXPECT_EQ(drive.restarting, c.after.restarting);
    EXPECT_FLOAT_EQ(drive.defaultSpeed, c.before.defaultSpeed);
    EXPECT_NEAR(sideways, c.sideways, 1e-6f);
    // Only a look in the mirrors draws: any other draw would shift the whole run's dice.
    EXPECT_EQ(sight.draws, c.draws);
  }
}

TEST(TrafficDrivingTest, TheStoppingSpeedStopsWithinTheGap) {
  for (float gap : {0.0f, 0.5f, 4.0f, 20.0f}) {
    const float v = StoppingSpeed(gap, STANDING_BRAKING);
    EXPECT_NEAR(v * v / (2.0f * STANDING_BRAKING), gap, 1e-3f) << gap;
    EXPECT_LE(StoppingLookAhead(v), gap + STOP_SHORT + 1.0f + 1e-3f);
  }
  EXPECT_FLOAT_EQ(StoppingSpeed(-1.0f, STANDING_BRAKING), 0.0f);
}

// A car braking for a roadblock it has just seen stops short of it, whatever its speed.
TEST(TrafficDrivingTest, ACarBrakingForARoadblockStopsShortOfIt) {
  for (float start : {5.0f, 12.0f, 25.0f}) {
    TrafficDrive drive = Drive(AIState::DRIVING, 1, 1, start, start);
    float gap = StoppingLookAhead(start);
    for (int frame = 0; frame < 600; ++frame) {
      Seen seen{.standingGap = gap, .takenFar = {0, 1, 2, 3}};
      FakeSight sight(seen);
      StepTrafficCar(drive, sight, {Road::LANE_X[1], 0, 4}, DT);
      gap -= drive.speed * DT;
    }
    EXPECT_GE(gap, STOP_SHORT * 0.5f) << start;
    EXPECT_LT(drive.speed, 0.5f) << start;
  }
}

// The room a step leaves a car bounds how far anything may move it on: short of what stands
// ahead by STOP_SHORT, never negative, unbounded with nothing in sight; and a car the road
// carries on looks as much further ahead.
TEST(TrafficDrivingTest, TheRoomAheadEndsShortOfWhatStandsThere) {
  struct RoomCase {
    const char* name;
    float speed;
    float standingGap;
    float carried;
    float room;
  };
  const std::vector<RoomCase> cases = {
      {"nothing in sight", 20, NONE, 0, NONE},
      {"a roadblock within braking distance", 20, 5.6f, 0, 5.0f},
      {"already closer than it stops short", 3, 0.4f, 0, 0},
      // A standing car looks StoppingLookAhead(0) = 1.6 ahead; carried 2 on, it looks 3.6.
      {"a standing car carried on sees as much further", 0, 3.0f, 2.0f, 2.4f},
      {"a standing car not carried does not", 0, 3.0f, 0, NONE},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    TrafficDrive drive = Drive(AIState::DRIVING, 1, 1, c.speed);
    FakeSight sight(Seen{.standingGap = c.standingGap, .takenFar = {0, 1, 2, 3}});
    StepTrafficCar(drive, sight, {Road::LANE_X[1], 0, 4, c.carried}, DT);
    if (std::isinf(c.room)) {
      EXPECT_TRUE(std::isinf(drive.room));
    } else {
      EXPECT_NEAR(drive.room, c.room, 1e-5f);
      EXPECT_TRUE(drive.restarting) << "it braked for the roadblock";
    }
  }
}

// A car standing at a roadblock while the road carries it on at the player's pace (the victory
// lap) and one whose frames are long enough to overshoot its braking both stay short of it when
// moved by their room.
TEST(TrafficDrivingTest, ACarMovedNoFurtherThanItsRoomNeverReachesTheRoadblock) {
  struct Moving {
    const char* name;
    float speed;
    float carried;
    float dt;
  };
  for (const Moving& m : {Moving{"carried on while standing", 0.0f, 0.4f, DT}, Moving{"carried on while braking", 20.0f, 0.4f, DT},
                          Moving{"long frames", 25.0f, 0.0f, 0.25f}}) {
    SCOPED_TRACE(m.name);
    TrafficDrive drive = Drive(AIState::DRIVING, 1, 1, m.speed, std::max(m.speed, 1.0f));
    float gap = 30.0f;
    for (int frame = 0; frame < 400; ++frame) {
      FakeSight sight(Seen{.standingGap = gap, .takenFar = {0, 1, 2, 3}});
      StepTrafficCar(drive, sight, {Road::LANE_X[1], 0, 4, m.carried}, m.dt);
      gap -= std::min(drive.speed * m.dt + m.carried, drive.room);
      ASSERT_GE(gap, STOP_SHORT - 1e-4f) << "frame " << frame;
    }
  }
}

// A lane change looks beside where the car gets to this step: as far past its front as its
// speed and the road's carry take it.
TEST(TrafficDrivingTest, ALaneChangeLooksBesideWhereTheStepTakesTheCar) {
  for (const float carried : {0.0f, 0.4f}) {
    SCOPED_TRACE(carried);
    TrafficDrive drive = Drive(AIState::CHANGING_LANE, 1, 2, 18);
    FakeSight sight(Seen{});
    StepTrafficCar(drive, sight, {Road::LANE_X[1], 0, 4, carried}, DT);
    EXPECT_NEAR(sight.lastBesideAhead, 18 * DT + carried, 1e-5f);
  }
}

}  // namespace
