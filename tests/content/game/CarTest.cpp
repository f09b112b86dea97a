// The traffic car's driving mind, probed against real colliders.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/templates/GameTemplates.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Car.h"
#include "game/ContactResponse.h"
#include "game/FadeMaterial.h"
#include "game/RoadGeometry.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::Car;
using Morvane::Gapdrive::Footprint;
using State = Morvane::Gapdrive::Car::AIState;
namespace Road = Morvane::Gapdrive::Road;

namespace {

class CarTest : public testing_support::EngineFixture {
 protected:
  CarTest() {
    engine::Random::InitState(3);
    content::RegisterWorldTemplates(*engine);
    content::RegisterGameTemplates(*engine);
    root = MakeRoot();
    engine::Physics::SetAutoSyncTransforms(true);
    // Each ManualUpdate below is one frame at the rate the driving was tuned at.
    engine->GetTime().deltaTime = 1.0f / 60.0f;
  }
  ~CarTest() override { engine::Physics::SetAutoSyncTransforms(false); }

  Car* Spawn(int lane, float z, float speed) {
    engine::Node* node = engine->GetTemplates().Instantiate(content::GameTemplateKey("Traffic_Sedan"), root);
    Car* car = node->GetComponent<Car>();
    car->Init(lane, z, speed);
    car->GetNode()->localPosition.x = Road::LANE_X[static_cast<size_t>(lane)];
    return car;
  }
  float Length(const Car* car) const { return car->collider->size.z; }
  // Puts what was built so far out of the probes' sight and starts an empty root.
  void FreshRoot() {
    root->SetActive(false);
    root = MakeRoot();
  }

  engine::Node* root = nullptr;
};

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
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::DECELERATING);
  EXPECT_LT(car->speed, 20.0f);
  EXPECT_GT(car->speed, 19.0f) << "gently: at most one per cent a frame";
  EXPECT_FLOAT_EQ(car->targetSpeed, 10.0f);
  car->GetNode()->localPosition.z = -Length(ahead) - 0.3f;
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::ACCELERATING);
  EXPECT_LE(car->speed, 0.9f * ahead->speed);
}

TEST_F(CarTest, ALeftmostCarWithItsNeighbourLaneTakenKeepsCheckingItsMirrors) {
  Car* car = Spawn(0, 0.0f, 20.0f);
  Spawn(1, 0.0f, 20.0f);
  car->aiState = State::CHECK_MIRRORS;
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
  EXPECT_GT(movedTowards, Road::LANE_X[1]);
  // A car coming up in the lane, its nose level with this car's middle.
  Spawn(2, -Length(car) / 2.0f + 0.2f, 20.0f);
  car->ManualUpdate();
  EXPECT_EQ(car->lane, 2);
  EXPECT_EQ(car->targetLane, 1);
  EXPECT_LT(car->GetNode()->Position().x, movedTowards);
}

// A body alongside in the lane being entered holds the whole short look a changing car takes
// into that lane: the rays start inside it and never report it, and the car swung on into it.
TEST_F(CarTest, ACarAlongsideInTheLaneBeingEnteredSendsTheCarBack) {
  struct Case {
    const char* name;
    float dz;  // the other car's z from this one's, in lengths
  };
  for (const Case& c : {Case{"level", 0.0f}, Case{"a third ahead", 1.0f / 3.0f}, Case{"a third behind", -1.0f / 3.0f}}) {
    SCOPED_TRACE(c.name);
    FreshRoot();
    Car* car = Spawn(1, 0.0f, 20.0f);
    car->aiState = State::CHANGING_LANE;
    car->targetLane = 2;
    Spawn(2, c.dz * Length(car), 20.0f);
    EXPECT_TRUE(Car::LaneTaken(Road::LANE_X[2], *car->collider, 1.0f));
    car->ManualUpdate();
    EXPECT_EQ(car->lane, 2);
    EXPECT_EQ(car->targetLane, 1);
    EXPECT_LE(car->GetNode()->Position().x, Road::LANE_X[1]) << "it never moved towards the other";
  }
}

TEST_F(CarTest, AFinishedLaneChangeOvertakesAndCruisesAgain) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  car->aiState = State::CHANGING_LANE;
  car->targetLane = 2;
  car->speed = 19.0f;
  int frames = 0;
  while (car->aiState == State::CHANGING_LANE && frames < 200) {
    car->ManualUpdate();
    ++frames;
  }
  EXPECT_GE(frames, 100);
  EXPECT_LE(frames, 135);
  EXPECT_EQ(car->lane, 2);
  EXPECT_EQ(car->aiState, State::OVERTAKING);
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
  coin->localPosition = {Road::LANE_X[1], 0.5f, Length(car) / 2.0f + 1.0f};
  EXPECT_EQ(Car::ObjectInFront(*car->collider, 3.0f), nullptr);
  car->ManualUpdate();
  EXPECT_EQ(car->aiState, State::DRIVING);
  EXPECT_FALSE(Car::LaneTaken(Road::LANE_X[1], *car->collider, 1.0f)) << "its own box holds the probes' origin";
}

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
  car->ChangeTexture(1.0f);
  car->passed = true;
  EXPECT_TRUE(car->passed);
  EXPECT_EQ(car->model->GetMaterial()->GetTexture("_MainTex"), car->nearMissed);
  EXPECT_TRUE(car->glow->Enabled());
  car->Init(3, 40.0f, 25.0f);
  EXPECT_FLOAT_EQ(car->targetSpeed, 12.0f);
  EXPECT_FALSE(car->passed);
  EXPECT_EQ(car->aiState, State::DRIVING);
  EXPECT_EQ(car->model->GetMaterial()->GetTexture("_MainTex"), car->regular);
  EXPECT_FALSE(car->glow->Enabled());
  EXPECT_NEAR(car->GetNode()->localPosition.x, Road::LANE_X[3], 0.125f);
}

TEST_F(CarTest, TheNearMissLookLastsTheGivenGameTime) {
  Car* car = Spawn(1, 0.0f, 20.0f);
  car->ChangeTexture(1.0f);
  Frames(55, 1.0f / 60.0f);
  EXPECT_TRUE(car->ShowingNearMiss());
  Frames(10, 1.0f / 60.0f);
  EXPECT_FALSE(car->ShowingNearMiss());
  EXPECT_EQ(car->model->GetMaterial()->GetTexture("_MainTex"), car->regular);
}

}  // namespace

// Roadblocks: traffic stops short of what stands on the road, whatever its speed, and steers
// round it where a lane is free.
class CarRoadblockTest : public CarTest {
 protected:
  // An obstacle of `name` at z, its solids synced for the probes.
  engine::Node* Block(const std::string& name, float z) {
    engine::Node* node = engine->GetTemplates().Instantiate(content::GameTemplateKey(name), root);
    node->localPosition = {0.0f, 0.0f, z};
    return node;
  }
  // The front of the car to the nearest face of any solid of `block` in its lane.
  static float Gap(const Car* car, const engine::Node* block) {
    std::vector<engine::BoxCollider*> solids;
    block->GetComponentsInChildren<engine::BoxCollider>(solids);
    const Footprint own = Footprint::Of(car->collider->WorldShape());
    float gap = 1e9f;
    for (const engine::BoxCollider* solid : solids) {
      const Footprint other = Footprint::Of(solid->WorldShape());
      if (std::min(own.maxX, other.maxX) <= std::max(own.minX, other.minX)) continue;
      gap = std::min(gap, other.minZ - own.maxZ);
    }
    return gap;
  }
  // One frame of the run loop for a car: its mind, then its move by its speed.
  void Drive(Car* car, float dt) {
    engine->GetTime().deltaTime = dt;
    car->ManualUpdate();
    car->GetNode()->localPosition.z += car->speed * dt;
  }
};

TEST_F(CarRoadblockTest, TrafficStopsShortOfARoadblockAtAnySpeed) {
  struct Case {
    const char* block;
    int lane;
    float speed;
  };
  for (const Case& c : {Case{"Obstacle_Barrier", 3, 20.0f}, Case{"Obstacle_Barrier", 2, 35.0f}, Case{"Obstacle_Roadworks", 0, 28.0f},
                        Case{"Obstacle_Gate", 3, 25.0f}, Case{"Obstacle_Cones", 1, 30.0f}}) {
    SCOPED_TRACE(std::string(c.block) + " lane " + std::to_string(c.lane));
    engine::Node* block = Block(c.block, 40.0f);
    // Every other lane taken beside it all the way, so that it has to wait.
    std::vector<Car*> escorts;
    for (int other = 0; other < 4; ++other) {
      if (other != c.lane) escorts.push_back(Spawn(other, 0.0f, c.speed));
    }
    for (Car* escort : escorts) escort->aiState = State::TAILGAITING;
    Car* car = Spawn(c.lane, 0.0f, c.speed);
    for (int frame = 0; frame < 300; ++frame) {
      Drive(car, 1.0f / 60.0f);
      for (Car* escort : escorts) escort->GetNode()->localPosition.z = std::min(car->GetNode()->Position().z, 30.0f);
      ASSERT_GT(Gap(car, block), 0.0f) << "frame " << frame;
    }
    EXPECT_LT(Gap(car, block), 3.0f) << "it waits close behind";
    EXPECT_FLOAT_EQ(car->speed, 0.0f);
    FreshRoot();
  }
}

TEST_F(CarRoadblockTest, ACarSteersRoundARoadblockIntoAFreeLaneWithoutTouchingIt) {
  engine::Node* block = Block("Obstacle_Cones", 30.0f);
  Car* car = Spawn(2, 0.0f, 20.0f);
  bool changed = false;
  for (int frame = 0; frame < 600; ++frame) {
    Drive(car, 1.0f / 60.0f);
    const Footprint own = Footprint::Of(car->collider->WorldShape());
    std::vector<engine::BoxCollider*> solids;
    block->GetComponentsInChildren<engine::BoxCollider>(solids);
    for (const engine::BoxCollider* solid : solids) ASSERT_FALSE(own.Overlaps(Footprint::Of(solid->WorldShape()), 0.01f)) << frame;
    changed = changed || car->lane == 3;
  }
  EXPECT_TRUE(changed) << "it took the free outer lane";
  EXPECT_GT(car->GetNode()->Position().z, 40.0f) << "and drove on past";
}

// A car that began a lane change before the roadblock came into sight, towards a lane the
// roadblock closes too: it does not cross in front of the roadblock into that lane (it would
// cut across into the lane the player drives in, to wait there), it heads for the open side
// and drives on past.
TEST_F(CarRoadblockTest, ALaneChangeIntoALaneTheRoadblockClosesHeadsForTheOpenSide) {
  struct Case {
    const char* block;
    int from, to;
  };
  for (const Case& c : {Case{"Obstacle_Barrier", 2, 3}, Case{"Obstacle_Roadworks", 1, 0}}) {
    SCOPED_TRACE(c.block);
    Block(c.block, 30.0f);
    Car* car = Spawn(c.from, 10.0f, 20.0f);
    car->aiState = State::CHANGING_LANE;
    car->targetLane = c.to;
    const float toX = Road::LANE_X[static_cast<size_t>(c.to)];
    car->GetNode()->localPosition.x += (toX - car->GetNode()->localPosition.x) * 0.3f;
    bool reachedClosedLane = false;
    for (int frame = 0; frame < 900 && car->GetNode()->Position().z < 40.0f; ++frame) {
      Drive(car, 1.0f / 60.0f);
      reachedClosedLane = reachedClosedLane || std::abs(car->GetNode()->Position().x - toX) < 0.3f;
    }
    EXPECT_FALSE(reachedClosedLane);
    EXPECT_GT(car->GetNode()->Position().z, 40.0f) << "it drove on past in an open lane";
    FreshRoot();
  }
}

// A car changing lanes towards something solid beside it turns back before it touches it,
// wherever along its side that thing stands: between its middle and its front, reaching only
// its very front or back corner, or just ahead of its front where its step forward takes it.
// The solid is as thin as a barrier (0.8 deep).
TEST_F(CarRoadblockTest, ALaneChangeTurnsBackFromAThinSolidAnywhereBesideTheCar) {
  struct Case {
    const char* name;
    // The solid's centre from the car's centre, in car lengths and solid depths; the room
    // across between the two; the car's speed.
    float lengths;
    float depths;
    float across;
    float speed;
  };
  constexpr float DEPTH = 0.8f;
  for (const Case& c : {Case{"beside, between its middle and its front", 0.25f, 0.0f, 0.2f, 0.0f},
                        Case{"at its very front corner", 0.5f, 0.5f - 0.03f / DEPTH, 0.2f, 0.0f},
                        Case{"at its very back corner", -0.5f, -0.5f + 0.03f / DEPTH, 0.2f, 0.0f},
                        Case{"just ahead of its front, a hair beside its side, at speed", 0.5f, 0.5f + 0.2f / DEPTH, 0.005f, 27.0f}}) {
    SCOPED_TRACE(c.name);
    Car* car = Spawn(3, 10.0f, c.speed);
    car->aiState = State::CHANGING_LANE;
    car->targetLane = 2;
    const Footprint start = Footprint::Of(car->collider->WorldShape());
    auto* solid = root->AddChild("Solid")->AddComponent<engine::BoxCollider>();
    solid->size = {1.0f, 1.2f, DEPTH};
    solid->GetNode()->localPosition = {start.minX - c.across - 0.5f, 0.6f,
                                       car->collider->GetNode()->Position().z + c.lengths * Length(car) + c.depths * DEPTH};
    for (int frame = 0; frame < 200; ++frame) {
      if (c.speed > 0.0f) {
        Drive(car, 1.0f / 60.0f);
      } else {
        car->ManualUpdate();
      }
      ASSERT_FALSE(Footprint::Of(car->collider->WorldShape()).Overlaps(Footprint::Of(solid->WorldShape()))) << "frame " << frame;
    }
    FreshRoot();
  }
}

// The driving mind's rates hold per second: the same change takes the same time at 30, 60 and
// 120 frames a second.
TEST_F(CarTest, ALaneChangeAndSpeedingUpTakeTheSameTimeAtAnyFrameRate) {
  struct Result {
    float changeSeconds = 0.0f;
    float speedAfterASecond = 0.0f;
  };
  auto play = [&](int fps) {
    const float dt = 1.0f / static_cast<float>(fps);
    engine->GetTime().deltaTime = dt;
    Result r;
    Car* car = Spawn(1, 0.0f, 20.0f);
    car->aiState = State::CHANGING_LANE;
    car->targetLane = 2;
    int frames = 0;
    while (car->aiState == State::CHANGING_LANE && frames < 1000) {
      car->ManualUpdate();
      ++frames;
    }
    r.changeSeconds = static_cast<float>(frames) * dt;
    car->aiState = State::ACCELERATING;
    car->speed = 10.0f;
    car->targetSpeed = 19.0f;
    for (int i = 0; i < fps; ++i) car->ManualUpdate();
    r.speedAfterASecond = car->speed;
    FreshRoot();
    return r;
  };
  const Result at60 = play(60);
  EXPECT_GT(at60.speedAfterASecond, 10.0f);
  for (int fps : {30, 120}) {
    SCOPED_TRACE(fps);
    const Result r = play(fps);
    EXPECT_NEAR(r.changeSeconds, at60.changeSeconds, 2.0f / 30.0f);
    EXPECT_NEAR(r.speedAfterASecond, at60.speedAfterASecond, 0.05f);
  }
}
