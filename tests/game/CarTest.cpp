// The traffic car's driving mind, probed against real colliders.

#include <gtest/gtest.h>

#include "content/templates/GameTemplates.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Car.h"
#include "game/FadeMaterial.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::Car;
using State = Morvane::Gapdrive::Car::AIState;

namespace {

// Tests mostly step a single car with ManualUpdate, so the other cars stay exactly where they were
// put, at the speed they were given.
class CarTest : public testing_support::EngineFixture {
 protected:
  CarTest() {
    // Seeded before anything is spawned, so each test sees the same random sequence.
    engine::Random::InitState(3);
    content::RegisterWorldTemplates(*engine);
    content::RegisterGameTemplates(*engine);
    root = MakeRoot();
    // Tests move nodes by hand and probe at once, without an engine frame in between, so the
    // colliders must follow their transforms immediately.
    engine::Physics::SetAutoSyncTransforms(true);
    // Each ManualUpdate below is one frame at the rate the driving was tuned at.
    engine->GetTime().deltaTime = 1.0f / 60.0f;
  }
  // The setting is static and would otherwise carry over into the next test.
  ~CarTest() override { engine::Physics::SetAutoSyncTransforms(false); }

  Car* Spawn(int lane, float z, float speed) {
    engine::Node* node = engine->GetTemplates().Instantiate(content::GameTemplateKey("Traffic_Sedan"), root);
    Car* car = node->GetComponent<Car>();
    car->Init(lane, z, speed);
    // Init may set the car slightly off the lane's centre, so x is overwritten afterwards to give
    // the probes an exact position.
    car->GetNode()->localPosition.x = Car::lanes[static_cast<size_t>(lane)];
    return car;
  }
  // Cars are placed by their centres. For two cars of the same template, a centre distance of one
  // length plus 2 leaves 2 between the bumpers.
  float Length(const Car* car) const { return car->collider->size.z; }

  engine::Node* root = nullptr;
};

// Each update takes one step through the states, so the two transitions need two updates.
TEST_F(CarTest, WithNothingAheadADeceleratingCarSpeedsUpThenChecksItsMirrors) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  car->aiState = State::DECELERATING;
  car->targetSpeed = 15.0f;
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::ACCELERATING);
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::CHECK_MIRRORS);
}

TEST_F(CarTest, ACarBehindASlowerOneEasesOffAimsAtItsSpeedAndMatchesItWhenClose) {
  Car* ahead = Spawn(1, 0.0f, 10.0f);
  // Two units behind: inside the safety distance of 3 at 20, not yet close.
  Car* car = Spawn(1, -Length(ahead) - 2.0f, 20.0f);
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::DECELERATING);
  // The first update only had to notice the car ahead; by now braking must show. Two cuts of one
  // per cent from 20 give about 19.6, inside the 19 to 20 checked below.
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::DECELERATING);
  EXPECT_LT(car->speed, 20.0f);
  EXPECT_GT(car->speed, 19.0f) << "gently: at most one per cent a frame";
  EXPECT_FLOAT_EQ(car->targetSpeed, 10.0f);
  car->GetNode()->localPosition.z = -Length(ahead) - 0.3f;
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::ACCELERATING);
  // At a gap of 0.3 easing off is no longer enough: the speed drops in one update to at most 0.9 *
  // 10 = 9, below the car ahead, so the gap can open again.
  EXPECT_LE(car->speed, 0.9f * ahead->speed);
}

TEST_F(CarTest, ALeftmostCarWithItsNeighbourLaneTakenKeepsCheckingItsMirrors) {
  Car* car = Spawn(0, 0.0f, 20.0f);
  Spawn(1, 0.0f, 20.0f);
  car->aiState = State::CHECK_MIRRORS;
  // Repeated so that a choice of the lane left of 0, or of the taken lane 1, has many chances to
  // show up.
  for (int i = 0; i < 40; ++i) {
    car->ManualUpdate();
    ASSERT_EQ(car->aiState, State::CHECK_MIRRORS) << i;
  }
  EXPECT_GE(car->targetLane, 0);
  EXPECT_LE(car->targetLane, 1);
}

TEST_F(CarTest, ALaneThatFillsUpDuringAChangeSendsTheCarBack) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  car->aiState = State::CHANGING_LANE;
  car->targetLane = 2;
  car->ManualUpdate();
  const float movedTowards = car->GetNode()->Position().x;
  EXPECT_GT(movedTowards, Car::lanes[1]);
  // A car coming up in the lane, its nose level with this car's middle.
  Spawn(2, -Length(car) / 2.0f + 0.2f, 20.0f);
  // Lane and target swap: the car now counts as leaving lane 2 for lane 1, and x must fall from
  // where the first update took it.
  car->ManualUpdate();
  EXPECT_EQ(car->lane, 2);
  EXPECT_EQ(car->targetLane, 1);
  EXPECT_LT(car->GetNode()->Position().x, movedTowards);
}

TEST_F(CarTest, AFinishedLaneChangeOvertakesAndCruisesAgain) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  car->aiState = State::CHANGING_LANE;
  car->targetLane = 2;
  car->speed = 19.0f;
  int frames = 0;
  // The cap ends the loop if the state never changes. The bounds below allow 100 to 135 updates,
  // about 1.7 to 2.25 seconds at 60 a second.
  while (car->aiState == State::CHANGING_LANE && frames < 200) {
    car->ManualUpdate();
    ++frames;
  }
  EXPECT_GE(frames, 100);
  EXPECT_LE(frames, 135);
  EXPECT_EQ(car->lane, 2);
  EXPECT_EQ(car->aiState, State::OVERTAKING);
  // The count carries on from the lane change. Overtaking has to bring the speed from 19 back up
  // to the cruising 20 before the car drives normally again.
  while (car->aiState == State::OVERTAKING && frames < 400) {
    car->ManualUpdate();
    ++frames;
  }
  EXPECT_EQ(car->aiState, State::DRIVING);
  EXPECT_FLOAT_EQ(car->speed, 20.0f);
}

TEST_F(CarTest, ACoinOnTheRoadIsNoReasonToBrake) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  engine::Node* coin = engine->GetTemplates().Instantiate(content::GameTemplateKey("RewardCoin"), root);
  // One unit beyond the nose and in the middle of the lane, well within the probe length of 3 used
  // below, so distance is not what hides the coin.
  coin->localPosition = {Car::lanes[1], 0.5f, Length(car) / 2.0f + 1.0f};
  EXPECT_EQ(Car::ObjectInFront(*car->collider, 3.0f), nullptr);
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::DRIVING);
  EXPECT_FALSE(Car::LaneTaken(Car::lanes[1], *car->collider, 1.0f)) << "its own box holds the probes' origin";
}

// Both limits take hold within one update: 80 falls straight to the cruising 20, and 0.2 rises to
// 1, not to that car's cruising 5.
TEST_F(CarTest, SpeedStaysBetweenOneAndTheCruisingSpeed) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  car->speed = 80.0f;
  car->ManualUpdate();
  EXPECT_FLOAT_EQ(car->speed, 20.0f);
  Car* slow = Spawn(2, 0.0f, 5.0f);
  slow->speed = 0.2f;
  slow->ManualUpdate();
  EXPECT_FLOAT_EQ(slow->speed, 1.0f);
}

TEST_F(CarTest, AReusedCarKeepsItsTargetSpeedButNotItsNearMissLook) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  car->targetSpeed = 12.0f;
  car->Pass();
  EXPECT_TRUE(car->passed);
  EXPECT_EQ(car->model->GetMaterial()->GetTexture("_MainTex"), car->nearMissed);
  EXPECT_TRUE(car->glow->Enabled());
  // Called directly, as for a car put back into use. It clears the passed flag, state, texture and
  // glow but leaves the target speed of 12.
  car->Init(3, 40.0f, 25.0f);
  EXPECT_FLOAT_EQ(car->targetSpeed, 12.0f);
  EXPECT_FALSE(car->passed);
  EXPECT_EQ(car->aiState, State::DRIVING);
  EXPECT_EQ(car->model->GetMaterial()->GetTexture("_MainTex"), car->regular);
  EXPECT_FALSE(car->glow->Enabled());
  // Spawn's centring is not applied here, so the tolerance covers the offset Init may give.
  EXPECT_NEAR(car->GetNode()->localPosition.x, Car::lanes[3], 0.125f);
}

TEST_F(CarTest, TheNearMissLookLastsTheGivenGameTime) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  car->ChangeTexture(1.0f);
  // 55 frames are about 0.92 seconds, just short of the 1.0 asked for; ten more make about 1.08,
  // just past it. The margin of five frames on either side absorbs rounding.
  Frames(55, 1.0f / 60.0f);
  EXPECT_TRUE(car->ShowingNearMiss());
  Frames(10, 1.0f / 60.0f);
  EXPECT_FALSE(car->ShowingNearMiss());
  EXPECT_EQ(car->model->GetMaterial()->GetTexture("_MainTex"), car->regular);
}

}  // namespace
