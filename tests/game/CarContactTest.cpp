// What a touch between the player's car and the traffic comes to: crash or bump, which bump,
// when a touch is new, and how the two cars are parted at the road's edge.

#include <gtest/gtest.h>

#include <string>

#include "game/Player.h"
#include "game/RoadGeometry.h"
#include "game/rules/CarContact.h"

using namespace Morvane::Gapdrive;

namespace {

// A 1.4 x 4 car footprint centred at (x, z).
Footprint CarAt(float x, float z) { return {x - 0.7f, x + 0.7f, z - 2.0f, z + 2.0f}; }

// The limit belongs to the bump side: 15 against 15 bumps and 15.001 crashes. An obstacle
// overrides the speed, so even 1 is a crash.
TEST(CarContactTest, AReportedContactCrashesWhenTooFastOrWithAnObstacle) {
  struct Case {
    const char* name;
    float speed;
    bool obstacle;
    ContactOutcome outcome;
  };
  constexpr float SAFE = 15.0f;
  for (const Case& c : {Case{"slow into a car", 10.0f, false, ContactOutcome::BUMP},
                        Case{"at the safe speed exactly", SAFE, false, ContactOutcome::BUMP},
                        Case{"a hair too fast", 15.001f, false, ContactOutcome::CRASH},
                        Case{"slow into an obstacle", 1.0f, true, ContactOutcome::CRASH},
                        Case{"fast into an obstacle", 30.0f, true, ContactOutcome::CRASH}}) {
    EXPECT_EQ(JudgeContact(c.speed, SAFE, c.obstacle), c.outcome) << c.name;
  }
}

// The share runs from the slowest to the fastest speed: 10 + 0.25 * (30 - 10) = 15. Shares outside
// 0..1 are held at the ends, so 1.5 gives 30 and -1 gives 10.
TEST(CarContactTest, TheSafeSpeedIsItsShareOfTheLevelsSpeedRange) {
  EXPECT_FLOAT_EQ(SafeContactSpeed(10.0f, 30.0f, 0.25f), 15.0f);
  EXPECT_FLOAT_EQ(SafeContactSpeed(10.0f, 30.0f, 0.0f), 10.0f);
  EXPECT_FLOAT_EQ(SafeContactSpeed(10.0f, 30.0f, 1.5f), 30.0f) << "never above the fastest";
  EXPECT_FLOAT_EQ(SafeContactSpeed(10.0f, 30.0f, -1.0f), 10.0f) << "never below the slowest";
}

// Only x and z choose the side. The point 4 above the body is still a front touch, and (1.5, -3,
// -2) is a rear one because it lies further back than sideways.
TEST(CarContactTest, ATouchPlaysTheBumpOfTheSideItCameFrom) {
  struct Case {
    glm::vec3 point;
    const char* clip;
  };
  // Away from the origin, so that an angle taken from the world point instead of the offset to the
  // body would give wrong sides.
  const glm::vec3 body{1.0f, 0.5f, 3.0f};
  for (const Case& c : {Case{{0.0f, 0.0f, 2.0f}, "BumpFront"}, Case{{2.0f, 0.0f, 0.0f}, "BumpRight"},
                        Case{{-2.0f, 0.0f, 0.0f}, "BumpLeft"}, Case{{0.0f, 0.0f, -2.0f}, "BumpRear"},
                        Case{{0.3f, 4.0f, 2.0f}, "BumpFront"}, Case{{1.5f, -3.0f, -2.0f}, "BumpRear"}}) {
    EXPECT_STREQ(Player::BumpClipFor(BumpAngle(body, body + c.point)), c.clip)
        << c.point.x << " " << c.point.y << " " << c.point.z;
  }
}

// Starting a touch and ending one use different distances, so cars that are parted by a hair don't
// bump again on the next frame.
TEST(CarContactTest, ASlowTouchBumpsOnceAndPartsUntilTheCarsAreApart) {
  struct Case {
    const char* name;
    Footprint other;
    bool wasTouching, tooFast;
    SlowTouch touch;
  };
  // The first car's right side is at 0.7. At x 1.2 the other's left side is at 0.5, an overlap of
  // 0.2. At 1.45 it is at 0.75, a gap of 0.05 that keeps an old touch but starts none; at 1.6 the
  // gap of 0.2 ends it. The expected values stand in the order bump, part, touching.
  const Case cases[] = {
      {"a new touch bumps and parts", CarAt(1.2f, 0.5f), false, false, {true, true, true}},
      {"a touch kept up only parts", CarAt(1.2f, 0.5f), true, false, {false, true, true}},
      {"too fast, the reported contact decides", CarAt(1.2f, 0.5f), false, true, {false, false, false}},
      {"too fast while touching changes nothing", CarAt(1.2f, 0.5f), true, true, {false, false, true}},
      {"just apart still counts as touching", CarAt(1.45f, 0.0f), true, false, {false, false, true}},
      {"clearly apart ends the touch", CarAt(1.6f, 0.0f), true, false, {false, false, false}},
      {"just apart without a touch is nothing", CarAt(1.45f, 0.0f), false, false, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SlowTouch touch = JudgeOverlap(CarAt(0.0f, 0.0f), c.other, c.wasTouching, c.tooFast);
    EXPECT_EQ(touch.bump, c.touch.bump);
    EXPECT_EQ(touch.part, c.touch.part);
    EXPECT_EQ(touch.touching, c.touch.touching);
  }
}

// The player's car (1.4 wide, at x 0) moves across in one frame; what it may cover.
TEST(CarContactTest, AMoveAcrossStopsAtTheSideOfTheFirstBodyInItsWay) {
  struct Case {
    const char* name;
    Footprint other;
    float move;
    float allowed;
  };
  constexpr float GAP = 0.02f;
  // Room is measured side to side, less the gap. A car at -2 has its right side at -1.3, which is
  // 0.6 from ours at -0.7, so -3.6 is cut to -0.58. At 1.41 only 0.01 is left, less than the gap,
  // and the answer is 0, not a push backwards. The thin solid ends up wholly behind a move of -3,
  // so testing just the final position would miss it.
  const Case cases[] = {
      {"a car beside on the left stops a move through it", CarAt(-2.0f, 1.0f), -3.6f, -0.6f + GAP},
      {"a car beside on the right stops a move into it", CarAt(2.0f, -1.0f), 0.8f, 0.6f - GAP},
      {"a move short of the car is made whole", CarAt(2.0f, 0.0f), 0.4f, 0.4f},
      {"a car on the other side is not in the way", CarAt(-2.0f, 0.0f), 3.0f, 3.0f},
      {"a car ahead, apart along the road, is not in the way", CarAt(-2.0f, 4.5f), -3.0f, -3.0f},
      {"a car already overlapping is left to the parting", CarAt(1.0f, 0.0f), 2.0f, 2.0f},
      {"a car closer than the gap takes no move towards it", CarAt(1.41f, 0.0f), 0.5f, 0.0f},
      {"a thin solid is not jumped over", Footprint{-1.9f, -1.8f, -0.4f, 0.4f}, -3.0f, -1.1f + GAP},
      {"no move, nothing to stop", CarAt(1.5f, 0.0f), 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SweptMove(CarAt(0.0f, 0.0f), c.other, c.move, GAP), c.allowed, 1e-5f);
  }
}

// The player takes the sideways part up to the road's edge and the rest goes to the other car.
// From 0.1 inside the right edge, a separation of 0.3 moves the player 0.1 and leaves 0.2 in
// carBack, which keeps the separation's sign. The part along the road goes wholly to the other
// car.
TEST(CarContactTest, PartingSteersThePlayersCarAndTheRoadsEdgeMovesTheOtherCar) {
  struct Case {
    const char* name;
    float playerX;
    glm::vec2 separation;
    float newX;
    glm::vec2 carBack;
  };
  // Read from the road so the edge cases follow its width; the "along the road" case needs an edge
  // of at least 1.
  const float edge = Road::CAR_MAX_X;
  const Case cases[] = {
      {"across in the middle of the road", 0.0f, {0.3f, 0.0f}, 0.3f, {0.0f, 0.0f}},
      {"across at the right edge", edge - 0.1f, {0.3f, 0.0f}, edge, {0.2f, 0.0f}},
      {"across at the left edge", -edge + 0.1f, {-0.5f, 0.0f}, -edge, {-0.4f, 0.0f}},
      {"along the road", 1.0f, {0.0f, -0.5f}, 1.0f, {0.0f, -0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Parting parting = PartCars(c.playerX, c.separation);
    EXPECT_NEAR(parting.playerX, c.newX, 1e-5f);
    EXPECT_NEAR(parting.carBack.x, c.carBack.x, 1e-5f);
    EXPECT_NEAR(parting.carBack.y, c.carBack.y, 1e-5f);
    // The two moves together part the cars by the whole separation.
    EXPECT_NEAR(parting.playerX - c.playerX + parting.carBack.x, c.separation.x, 1e-5f);
  }
}

}  // namespace
