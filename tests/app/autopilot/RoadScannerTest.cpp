#include "app/autopilot/RoadScanner.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineFixture.h"

namespace {

using Morvane::Gapdrive::RoadScanner;
using Morvane::Gapdrive::RoadSight;

// A road with the driver's car in lane 2 (x 0.8), 1.46 wide and 4 long (as the game's cars): its front is at z 2.
class RoadScannerTest : public testing_support::EngineFixture {
 protected:
  RoadScannerTest()
      : scanner([](const engine::Node& hit) {
          const std::string& name = hit.Name();
          if (name.starts_with("Obstacle")) return RoadScanner::Thing::OBSTACLE;
          if (name.starts_with("Coin")) return RoadScanner::Thing::COIN;
          if (name.starts_with("Scenery")) return RoadScanner::Thing::IGNORED;
          return RoadScanner::Thing::VEHICLE;
        }) {
    root = MakeRoot();
    car = Box("Player", {0.8f, 0, 0}, {1.46f, 1.0f, 4.0f});
    // The car's own pick-up volume, wider than the car: seen through like the car.
    Box("PickUp", {0, 0, 0}, {1.8f, 1.2f, 4.6f}, car)->GetComponent<engine::BoxCollider>()->isTrigger = true;
  }

  engine::Node* Box(const char* name, glm::vec3 at, glm::vec3 size, engine::Node* parent = nullptr) {
    engine::Node* node = (parent ? parent : root)->AddChild(name);
    node->localPosition = at;
    auto* box = node->AddComponent<engine::BoxCollider>();
    box->center = {0, size.y * 0.5f, 0};
    box->size = size;
    return node;
  }
  RoadSight Look(float dt = 0.1f) {
    engine::Physics::SyncTransforms();
    return scanner.Look(*car, dt);
  }

  RoadScanner scanner;
  engine::Node* root = nullptr;
  engine::Node* car = nullptr;
};

TEST_F(RoadScannerTest, EmptyRoadIsFreeEverywhereAndTheOwnCarIsSeenThrough) {
  const RoadSight sight = Look();
  EXPECT_FLOAT_EQ(sight.carX, 0.8f);
  for (const auto& lane : sight.lanes) {
    EXPECT_TRUE(std::isinf(lane.gap));
    EXPECT_TRUE(lane.besideClear);
    EXPECT_FALSE(lane.coin);
  }
}

TEST_F(RoadScannerTest, NearestThingAheadPerLaneFromTheCarsFront) {
  Box("Car", {-2.8f, 0, 20}, {1.46f, 1.0f, 3.6f});   // rear face at 18.2
  Box("Car", {-2.8f, 0, 40}, {1.46f, 1.0f, 3.6f});
  Box("Obstacle", {2.8f, 0, 12}, {2.0f, 1.0f, 1.0f});  // near face at 11.5
  Box("Scenery", {0.8f, 0, 6}, {1.0f, 3.0f, 1.0f});
  const RoadSight sight = Look();
  EXPECT_NEAR(sight.lanes[0].gap, 16.2f, 1e-3f);
  EXPECT_FALSE(sight.lanes[0].deadly);
  EXPECT_TRUE(std::isinf(sight.lanes[1].gap));
  EXPECT_TRUE(std::isinf(sight.lanes[2].gap));
  EXPECT_NEAR(sight.lanes[3].gap, 9.5f, 1e-3f);
  EXPECT_TRUE(sight.lanes[3].deadly);
}

TEST_F(RoadScannerTest, AnObstacleIsSeenBehindTheCarsInFrontOfIt) {
  Box("Car", {-0.8f, 0, 20}, {1.46f, 1.0f, 3.6f});
  Box("Car", {-0.8f, 0, 30}, {1.46f, 1.0f, 3.6f});
  engine::Node* barrier = Box("Obstacle", {-1.8f, 0, 50}, {3.6f, 1.0f, 1.0f});  // near face at 49.5
  RoadSight sight = Look();
  EXPECT_NEAR(sight.lanes[1].gap, 16.2f, 1e-3f);
  EXPECT_FALSE(sight.lanes[1].deadly);
  EXPECT_NEAR(sight.lanes[1].obstacleGap, 47.5f, 1e-3f);
  EXPECT_NEAR(sight.lanes[0].obstacleGap, 47.5f, 1e-3f);
  EXPECT_TRUE(sight.lanes[0].deadly);
  EXPECT_TRUE(std::isinf(sight.lanes[2].obstacleGap));
  barrier->localPosition.z = 48.0f;
  sight = Look(0.1f);
  EXPECT_NEAR(sight.lanes[1].obstacleClosing, 20.0f, 1e-2f);
}

TEST_F(RoadScannerTest, CarsAlongsideTakeTheirLaneAndCarsBetweenLanesBothOfThem) {
  Box("Car", {-0.8f, 0, -1}, {1.46f, 1.0f, 3.6f});
  Box("Car", {-1.8f, 0, 30}, {1.46f, 1.0f, 3.6f});
  const RoadSight sight = Look();
  EXPECT_FALSE(sight.lanes[1].besideClear);
  EXPECT_TRUE(sight.lanes[0].besideClear);
  EXPECT_TRUE(sight.lanes[2].besideClear);
  EXPECT_TRUE(sight.lanes[3].besideClear);
  // Changing lanes: the car between lanes 0 and 1 is ahead in both.
  EXPECT_NEAR(sight.lanes[0].gap, 26.2f, 1e-3f);
  EXPECT_NEAR(sight.lanes[1].gap, 26.2f, 1e-3f);
}

TEST_F(RoadScannerTest, ACarDriftingOntoTheFlankSqueezesTheCar) {
  // The car spans x 0.07 to 1.53; a car in the next lane keeps clear of it until it drifts over.
  engine::Node* beside = Box("Car", {2.8f, 0, 1}, {1.46f, 1.0f, 3.6f});
  EXPECT_FALSE(Look().squeezed);
  beside->localPosition.x = 2.3f;
  EXPECT_TRUE(Look().squeezed);
  // Far ahead it is no touch yet.
  beside->localPosition.z = 12.0f;
  EXPECT_FALSE(Look().squeezed);
}

TEST_F(RoadScannerTest, ClosingSpeedComesFromWatchingTheSameThing) {
  engine::Node* ahead = Box("Car", {0.8f, 0, 30}, {1.46f, 1.0f, 3.6f});
  Look();
  ahead->localPosition.z = 28.0f;
  EXPECT_NEAR(Look(0.1f).lanes[2].closing, 20.0f, 1e-2f);
  ahead->localPosition.z = 27.0f;
  EXPECT_NEAR(Look(0.1f).lanes[2].closing, 15.0f, 1e-2f);
  // Something else in the lane: the worst closing seen lately until it is measured.
  ahead->SetActive(false);
  Box("Car", {0.8f, 0, 60}, {1.46f, 1.0f, 3.6f});
  EXPECT_GE(Look(0.1f).lanes[2].closing, 15.0f);
  // Pulling away never counts as closing in.
  ahead->SetActive(true);
  ahead->localPosition.z = 27.0f;
  Look();
  ahead->localPosition.z = 28.0f;
  EXPECT_LT(Look(0.1f).lanes[2].closing, 0.0f);
}

TEST_F(RoadScannerTest, CoinsCountOnlyBeforeTheNearestThing) {
  Box("Coin", {-0.8f, 0, 10}, {1.2f, 1.2f, 1.2f})->GetComponent<engine::BoxCollider>()->isTrigger = true;
  Box("Coin", {2.8f, 0, 30}, {1.2f, 1.2f, 1.2f})->GetComponent<engine::BoxCollider>()->isTrigger = true;
  Box("Car", {2.8f, 0, 20}, {1.46f, 1.0f, 3.6f});
  const RoadSight sight = Look();
  EXPECT_TRUE(sight.lanes[1].coin);
  EXPECT_TRUE(std::isinf(sight.lanes[1].gap));
  EXPECT_FALSE(sight.lanes[3].coin);
  EXPECT_FALSE(sight.lanes[0].coin);
}

}  // namespace
