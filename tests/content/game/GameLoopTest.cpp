// The per-frame step of the run and its outcomes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/Camera.h"

#include "content/scenes/GamePools.h"
#include "data/LevelDef.h"
#include "engine/anim/Animation.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/Car.h"
#include "game/ContactResponse.h"
#include "game/Explosion.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Obstacle.h"
#include "game/Player.h"
#include "game/PoolNeeds.h"
#include "game/RewardCoin.h"
#include "game/RoadGeometry.h"
#include "game/RoadLanes.h"
#include "game/rules/TrafficDriving.h"
#include "model/ControllerModel.h"
#include "tests/content/game/GameFixture.h"
#include "utils/Pooler.h"
#include "utils/PoolerPart.h"

using namespace Morvane::Gapdrive;
using game_testing::GameFixture;
using game_testing::LevelRow;

namespace {

class GameLoopTest : public GameFixture {
 protected:
  // A fast player on a long level with an obstacle asked for on every other road unit; each
  // test sets the traffic or the coins it is about.
  static LevelRow FastRunWithObstacles() {
    LevelRow row;
    row.obstacles = "2";
    row.minSpeed = 300;
    row.maxSpeed = 400;
    row.length = 2000;
    return row;
  }

  // Steps up to `frames` frames while the run lasts and hands `laid` each obstacle in the frame
  // it first appears, with that frame's number.
  template <class OnLaid>
  void StepWatchingNewObstacles(int frames, OnLaid laid) {
    std::vector<const Obstacle*> before;
    for (int i = 0; i < frames && state->State() == GameState::RUNNING; ++i) {
      Step();
      for (const Obstacle* obstacle : game->Obstacles()) {
        if (std::find(before.begin(), before.end(), obstacle) == before.end()) laid(*obstacle, i);
      }
      before.assign(game->Obstacles().begin(), game->Obstacles().end());
    }
  }

  // A contact with `collider` at `point`, as the car's body would report it.
  void Touch(engine::Collider* collider, glm::vec3 point) {
    engine::Collision contact;
    contact.collider = collider;
    contact.node = collider ? collider->GetNode() : nullptr;
    contact.contacts.count = 1;
    contact.contacts.points[0].point = point;
    game->AddCollision(contact);
  }

  int Coins() const { return playerModel->ResCoins()->amount; }

  // The level's pools as the game makes them from its tables (this fixture's scene has none to
  // read, so its pools start cold), and the level built again from them.
  void WarmPoolsFromTheTables() {
    if (auto* cold = engine->FindObjectOfType<Morvane::Utils::PoolerPart>()) cold->Destroy();
    engine::Node* node = game->GetNode()->GetScene()->CreateNode("WarmPools");
    node->SetActive(false);
    auto* warm = node->AddComponent<Morvane::Utils::PoolerPart>();
    warm->PoolDefinitions = content::GamePoolDefinitions(&playerModel->Tables(), CityDef::CityType::CITY);
    node->SetActive(true);
    game->Init();
  }
};

TEST_F(GameLoopTest, NearMissCountsAtHalfAUnitAlongAndUnderOneAndAHalfAside) {
  struct Case {
    float dz;
    float dx;
    int counted;
  };
  for (Case c : {Case{0.5f, 1.4f, 1}, Case{-0.5f, -1.4f, 1}, Case{0.0f, 1.5f, 0}, Case{0.6f, 0.0f, 0}}) {
    StartRunning();
    Untouchable();
    int raised = 0;
    game->OnNearMiss.Add(this, [&raised] { ++raised; });
    Step();  // the car settles at its place for the speed (SPEED_OFFSET 1,1: z = 1)
    const glm::vec3 at = player->Position();
    Car* car = OneCarAt(at.x + c.dx, at.z + c.dz);
    car->speed = car->defaultSpeed = player->speed;
    Step();
    EXPECT_EQ(game->nearMisses, c.counted) << c.dz << " " << c.dx;
    EXPECT_EQ(raised, c.counted);
    EXPECT_EQ(car->passed, c.counted == 1);
    EXPECT_EQ(car->ShowingNearMiss(), c.counted == 1);
  }
}

TEST_F(GameLoopTest, ACarCountsAsANearMissOnlyOnce) {
  StartRunning();
  Untouchable();
  Step();
  Car* car = OneCarAt(1.0f, player->Position().z);
  for (int i = 0; i < 5; ++i) {
    car->GetNode()->localPosition.z = player->Position().z;
    Step();
  }
  EXPECT_EQ(game->nearMisses, 1);
}

TEST_F(GameLoopTest, NoNearMissesWhileProtected) {
  StartRunning();
  Untouchable();
  Step();
  state->SetImmortal(true);
  Car* car = OneCarAt(1.0f, player->Position().z);
  (void)car;
  Step();
  EXPECT_EQ(game->nearMisses, 0);
}

TEST_F(GameLoopTest, ATouchAtOrBelowTheSafeSpeedBumpsAndAboveItCrashes) {
  // Safe speed: Lerp(20, 40, 0.5) = 30.
  struct Case {
    float speed;
    bool crash;
  };
  for (Case c : {Case{30.0f, false}, Case{25.0f, false}, Case{30.5f, true}}) {
    StartRunning();
    Untouchable();
    Step();
    Car* car = OneCarAt(0.8f, 30.0f);
    player->speed = c.speed;
    Touch(car->collider.Get(), player->Position() + glm::vec3(0.0f, 0.0f, 2.0f));
    Step();
    EXPECT_EQ(state->State(), c.crash ? GameState::DEATH : GameState::RUNNING) << c.speed;
    EXPECT_EQ(log.Has("Death() True"), c.crash);
    if (!c.crash) {
      EXPECT_TRUE(player->animations->IsPlaying("BumpFront")) << "a touch straight ahead hits the front";
    } else {
      ASSERT_NE(game->CurrentExplosion(), nullptr);
      EXPECT_FALSE(player->collider->Enabled());
    }
    log.Clear();
  }
}

TEST_F(GameLoopTest, AnyTouchOfAnObstacleCrashesEvenAtLowSpeed) {
  LevelRow row;
  row.obstacles = "1";
  UseLevel(row);
  StartRunning();
  Untouchable();
  for (int i = 0; i < 200 && game->Obstacles().empty(); ++i) Step();
  ASSERT_FALSE(game->Obstacles().empty());
  const Obstacle* obstacle = game->Obstacles().front();
  ASSERT_FALSE(obstacle->Colliders().empty());
  // The obstacle's solid boxes sit on its children.
  EXPECT_NE(obstacle->Colliders().front()->GetNode(), obstacle->GetNode());
  player->speed = 20.0f;
  Touch(obstacle->Colliders().back(), player->Position());
  Step();
  EXPECT_EQ(state->State(), GameState::DEATH);
}

TEST_F(GameLoopTest, AnObstacleIsLaidOnlyWhereItLeavesALaneOpenBesideTheTraffic) {
  // Slow traffic, rows ten units apart, a fast player and an obstacle asked for on every other
  // road unit: wherever one is laid, at some speed of the level's a lane stays open beside it
  // when the player arrives. (Which lanes lead on from the rows around it is WayThroughTest's.)
  LevelRow row = FastRunWithObstacles();
  row.trafficSpacing = 10;
  row.trafficSpeed = 0.0f;
  UseLevel(row);
  StartRunning();
  Untouchable();
  // The lanes closed near z (cars, both lanes of one changing lanes, and the other obstacles)
  // once the player arrives at `speed`.
  auto closedAt = [&](float z, const Obstacle& laid, float speed) {
    const float seconds = z / speed;
    unsigned closed = 0;
    for (const Car* car : game->TrafficCars()) {
      if (std::abs(car->GetNode()->localPosition.z + car->speed * seconds - z) <= 9.0f) closed |= 1u << car->lane | 1u << car->targetLane;
    }
    for (const Obstacle* other : game->Obstacles()) {
      if (other != &laid && std::abs(other->GetNode()->localPosition.z - z) <= 9.0f) closed |= LanesClosedBy(*other);
    }
    return closed & 0xF;
  };
  int laid = 0;
  StepWatchingNewObstacles(1500, [&](const Obstacle& obstacle, int /*frame*/) {
    ++laid;
    const float z = obstacle.GetNode()->localPosition.z;
    bool way = false;
    for (float speed : {300.0f, 350.0f, 400.0f}) {
      const unsigned open = 0xF & ~(closedAt(z, obstacle, speed) | LanesClosedBy(obstacle));
      way = way || open != 0;
    }
    EXPECT_TRUE(way) << "obstacle " << laid << " at z " << z << " closes the way";
  });
  EXPECT_GE(laid, 3);
}

TEST_F(GameLoopTest, AnObstacleIsNeverLaidWhereACarBehindItCouldNotStop) {
  // Dense fast traffic and an obstacle asked for on every other road unit: wherever one is
  // laid, each car coming up behind one of its solids has room to brake to a stop short of it.
  LevelRow row = FastRunWithObstacles();
  row.trafficSpacing = 6;
  // 21 to 24 units a second: a stop takes some 17 to 21 units.
  row.trafficSpeed = 0.07f;
  UseLevel(row);
  StartRunning();
  Untouchable();
  int behind = 0;
  StepWatchingNewObstacles(200, [&](const Obstacle& obstacle, int frame) {
    for (const engine::BoxCollider* solid : obstacle.Colliders()) {
      const Footprint block = Footprint::Of(solid->WorldShape());
      for (const Car* car : game->TrafficCars()) {
        const Footprint own = Footprint::Of(car->collider->WorldShape());
        if (own.maxZ > block.minZ || std::min(own.maxX, block.maxX) <= std::max(own.minX, block.minX)) continue;
        ++behind;
        EXPECT_GE(block.minZ - own.maxZ, car->speed * car->speed / (2.0f * STANDING_BRAKING) + STOP_SHORT)
            << "a car at " << car->speed << " behind an obstacle laid at frame " << frame;
      }
    }
  });
  EXPECT_GT(behind, 10) << "cars came up behind the obstacles";
}

TEST_F(GameLoopTest, NoCoinIsLeftInsideAnObstacle) {
  // Coins close together and swinging across the road, an obstacle asked for on every other
  // road unit: the coins ahead were laid before each obstacle, and none may be left inside one,
  // at any turn of its spin.
  LevelRow row = FastRunWithObstacles();
  row.coinsDistance = 1.0f;
  row.coinsLoop = 3.0f;
  UseLevel(row);
  StartRunning();
  Untouchable();
  int checked = 0;
  for (int i = 0; i < 200 && state->State() == GameState::RUNNING; ++i) {
    Step();
    for (const RewardCoin* coin : game->RewardCoins()) {
      const Footprint volume = Footprint::Of(coin->GetNode()->GetComponentInChildren<engine::BoxCollider>()->WorldShape());
      for (const Obstacle* obstacle : game->Obstacles()) {
        for (const engine::BoxCollider* solid : obstacle->Colliders()) {
          ASSERT_FALSE(volume.Overlaps(Footprint::Of(solid->WorldShape()))) << "frame " << i;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 1000) << "coins and obstacles met on the road";
}

TEST_F(GameLoopTest, ContactsWhileProtectedAreDroppedNotReplayed) {
  StartRunning();
  Untouchable();
  Step();
  Car* car = OneCarAt(0.8f, 30.0f);
  state->SetImmortal(true);
  player->speed = 40.0f;
  Touch(car->collider.Get(), player->Position());
  Step();
  state->SetImmortal(false);
  Step();
  EXPECT_EQ(state->State(), GameState::RUNNING);
}

TEST_F(GameLoopTest, AStepCoveringTwoUnitsRecyclesTwo) {
  StartRunning();
  Untouchable();
  Step();
  const auto before = game->Roads();
  const int pointer = game->RoadPointer();
  player->speed = 66.0f;  // 66 x 0.25 s = 16.5: two units and a half
  Step(0.25f);
  const auto& after = game->Roads();
  ASSERT_EQ(after.size(), 27u);
  EXPECT_EQ(after.front(), before[2]);
  EXPECT_EQ(game->RoadPointer(), pointer + 2);
  EXPECT_NEAR(game->DistanceUntilUnit(), 16.5f + 22.0f / 60.0f - 16.0f, 0.01f);
  EXPECT_EQ(game->LeftBuildings().size(), 27u);
}

TEST_F(GameLoopTest, TheGateAppearsThirtyNineUnitsEarlyAndTheLevelEndsAtItsLength) {
  LevelRow row;
  row.length = 50;
  UseLevel(row);
  StartRunning();
  Untouchable();
  float gateAt = -1.0f;
  float gateZ = 0.0f;
  for (int i = 0; i < 2000 && state->State() == GameState::RUNNING; ++i) {
    Step();
    if (gateAt < 0.0f && game->Finish()) {
      gateAt = game->DistanceTraveledTotal();
      gateZ = game->Finish()->GetNode()->localPosition.z;
    }
  }
  EXPECT_GT(gateAt, 11 * 8.0f);
  EXPECT_LT(gateAt, 12 * 8.0f + 1.0f) << "placed at the first new unit past the mark";
  EXPECT_FLOAT_EQ(gateZ, 312.0f);
  EXPECT_EQ(state->State(), GameState::FINISH);
  EXPECT_TRUE(log.Has("FinishLevel()"));
  EXPECT_EQ(playerModel->ResLevel()->amount, 2);
  // By the finish the gate has come down to the car.
  EXPECT_NEAR(game->Finish()->GetNode()->localPosition.z, player->Position().z, 8.0f);
}

TEST_F(GameLoopTest, TheCounterIsRaisedBeforeTheFinishSoTheBonusIsTheNextLevels) {
  UseAShortLevelBeforeARewardingOne();
  StartRunning();
  Untouchable();
  playerModel->ResLevel()->OnChanged.Add(this, [this](Resource&) { engine::Log::Info("counter raised"); });
  DriveFastToTheFinish();
  ASSERT_EQ(state->State(), GameState::FINISH);
  const auto texts = log.Texts();
  const auto raised = std::find(texts.begin(), texts.end(), "counter raised");
  const auto finished = std::find(texts.begin(), texts.end(), "FinishLevel()");
  ASSERT_NE(raised, texts.end());
  EXPECT_LT(raised, finished);
  EXPECT_EQ(game->Level()->id, 2);
  EXPECT_EQ(game->SpeedBonusReward(), static_cast<int>(std::ceil(game->SpeedBonusTime() * 10.0f)));
}

TEST_F(GameLoopTest, OnTheStartScreenTheCarFollowsSlowerTrafficInsteadOfDrivingThroughIt) {
  LevelRow row;
  row.trafficSpacing = 40;
  row.trafficSpeed = 0.9f;  // traffic at 18, the car at 22
  UseLevel(row);
  StartLevel();
  float closest = 1000.0f;
  for (int i = 0; i < 900; ++i) {
    Step();
    const glm::vec3 at = player->Position();
    for (const Car* car : game->TrafficCars()) {
      const glm::vec3 c = car->GetNode()->Position();
      // Cars in the two middle lanes share road with the car at x = 0.
      if (std::abs(c.x - at.x) < 1.2f && c.z > at.z) closest = std::min(closest, c.z - at.z);
    }
  }
  EXPECT_GT(closest, player->collider->size.z) << "the car ran into the traffic ahead";
  EXPECT_LE(player->speed, 18.0f + 1e-3f);
  EXPECT_EQ(state->State(), GameState::MENU);
}

TEST_F(GameLoopTest, TheStartScreenLaysNoGateSoTheRunFindsItAtTheFinish) {
  LevelRow row;
  row.length = 50;  // the gate's mark, 88, lies below the 200 the start screen wraps at
  UseLevel(row);
  StartLevel();
  Frames(600);
  EXPECT_EQ(game->Finish(), nullptr);
  game->StartPlaying();
  Untouchable();
  for (int i = 0; i < 2000 && !game->Finish(); ++i) Step();
  ASSERT_NE(game->Finish(), nullptr);
  EXPECT_GT(game->DistanceTraveledTotal(), 88.0f);
}

TEST_F(GameLoopTest, AShortLevelNeverFinishesOnTheStartScreen) {
  LevelRow row;
  row.length = 20;  // 160 world units: less than the 200 the start screen wraps at
  UseLevel(row);
  StartLevel();
  Frames(900);
  EXPECT_EQ(state->State(), GameState::MENU);
  EXPECT_FALSE(log.Has("FinishLevel()"));
}

TEST_F(GameLoopTest, AShortLevelLaysItsGateAtTheFinishAndEndsAtItsLength) {
  LevelRow row;
  row.length = 10;
  UseLevel(row);
  StartRunning();
  Untouchable();
  EXPECT_EQ(state->RoadsDefinition.size(), 27u) << "the first stretch reads no further than the sequence";
  float remainingAtGate = -1.0f;
  for (int i = 0; i < 600 && state->State() == GameState::RUNNING; ++i) {
    Step();
    if (remainingAtGate < 0.0f && game->Finish()) {
      remainingAtGate = 80.0f - game->DistanceTraveledTotal();
      EXPECT_NEAR(game->Finish()->GetNode()->localPosition.z, remainingAtGate, 0.5f);
    }
  }
  EXPECT_GT(remainingAtGate, 0.0f);
  EXPECT_EQ(state->State(), GameState::FINISH);
  // The victory lap drives on over the units past the finish.
  Frames(120);
  EXPECT_EQ(game->Roads().size(), 27u);
}

TEST_F(GameLoopTest, ACoinPaysOnceWhileRunningAndNothingInTheVictoryLap) {
  LevelRow row;
  row.coinsDistance = 8.0f;
  row.length = 40;
  UseLevel(row);
  StartRunning();
  Untouchable();
  int raised = 0;
  game->OnNearMiss.Add(this, [&raised] { ++raised; });
  const int coins = Coins();
  RewardCoin* coin = game->RewardCoins().front();
  engine::Collider* trigger = coin->GetNode()->GetComponentInChildren<engine::BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  game->PickedUpRewardCoin(*trigger);
  // The car's body and its pick-up volume both report the same coin.
  game->PickedUpRewardCoin(*trigger);
  EXPECT_EQ(Coins(), coins + 1);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(coin->IsPooled());
  EXPECT_EQ(game->nearMisses, 0) << "a coin is no near miss";

  player->speed = 40.0f;
  for (int i = 0; i < 2000 && state->State() == GameState::RUNNING; ++i) Step();
  ASSERT_TRUE(game->VictoryLap());
  ASSERT_FALSE(game->RewardCoins().empty());
  RewardCoin* late = game->RewardCoins().back();
  game->PickedUpRewardCoin(*late->GetNode()->GetComponentInChildren<engine::BoxCollider>());
  EXPECT_EQ(Coins(), coins + 1);
  EXPECT_FALSE(late->IsPooled());
}

// From the outer lane the car takes its own lane's coins a finger's width off its line, but not
// the next lane's, across the divider.
TEST_F(GameLoopTest, FromTheOuterLaneTheCarTakesItsOwnLanesCoinsButNotTheNextLanes) {
  struct Case {
    float coinX;
    bool taken;
  };
  for (const Case c : {Case{Road::LANE_X[3] - 0.5f, true}, Case{Road::LANE_DIVIDER_X - 0.3f, false}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.coinX);
    LevelRow row;
    row.coinsDistance = 8.0f;
    UseLevel(row);
    StartRunning();
    player->GetNode()->localPosition.x = Road::CAR_MAX_X;
    for (RewardCoin* coin : game->RewardCoins()) coin->GetNode()->localPosition.x = c.coinX;
    Frames(3);  // the car, set down in the outer lane, leaves the coin it started on
    const int before = Coins();
    player->speed = 20.0f;
    Frames(120);  // 40 units: the coins laid at the start pass, none laid since reaches the car
    ASSERT_FLOAT_EQ(player->Position().x, Road::CAR_MAX_X);
    EXPECT_EQ(Coins() > before, c.taken) << Coins() - before;
  }
}

TEST_F(GameLoopTest, CoinsKeepComingWhenStepsAddUpToTheSpacingExactly) {
  LevelRow row;
  row.coinsDistance = 4.0f;
  UseLevel(row);
  StartRunning();
  Untouchable();
  player->speed = 40.0f;  // 40 / 60 per frame: six frames make the spacing exactly
  const size_t first = game->RewardCoins().size();
  Frames(60);
  size_t ahead = 0;
  for (const RewardCoin* coin : game->RewardCoins()) ahead += coin->GetNode()->localPosition.z > 216.0f - 40.0f ? 1 : 0;
  EXPECT_GE(ahead, 9u) << "first row " << first;
}

TEST_F(GameLoopTest, WithoutACoinSpacingNoCoinsAppearAhead) {
  StartRunning();
  Frames(120);
  EXPECT_TRUE(game->RewardCoins().empty());
}

TEST_F(GameLoopTest, PausingWhileCrashedChangesNothing) {
  StartRunning();
  Untouchable();
  Step();
  game->Death(true, player->Position());
  const float distance = game->DistanceTraveledTotal();
  const float roadZ = game->Roads().front()->GetNode()->localPosition.z;
  state->Pause();
  game->OnApplicationPause(true);
  Frames(10);
  EXPECT_EQ(state->State(), GameState::DEATH);
  EXPECT_FALSE(state->Paused());
  EXPECT_EQ(game->DistanceTraveledTotal(), distance);
  EXPECT_EQ(game->Roads().front()->GetNode()->localPosition.z, roadZ);
}

// The crash shakes the camera a little, and it comes back to rest where it was.
TEST_F(GameLoopTest, TheCrashShakesTheCameraALittleAndItComesBackToRest) {
  StartRunning();
  Untouchable();
  Step();
  engine::Node* camera = game->gameCamera->GetNode();
  const glm::vec3 rest = camera->localPosition;
  game->Death(true, player->Position());
  float largest = 0.0f;
  for (int frame = 1; frame <= 60; ++frame) {
    Step();
    largest = std::max(largest, glm::length(camera->localPosition - rest));
  }
  EXPECT_GT(largest, 0.02f);
  EXPECT_LE(largest, Game::CRASH_SHAKE_AMPLITUDE * 1.2f);
  EXPECT_EQ(camera->localPosition, rest);
  EXPECT_EQ(state->State(), GameState::DEATH);
  for (float t : {-0.1f, Game::CRASH_SHAKE_SECONDS, 5.0f}) EXPECT_EQ(Game::CrashShakeOffset(t), glm::vec3(0.0f)) << t;
}

TEST_F(GameLoopTest, SendingTheAppToTheBackgroundPausesTheRunAndStopsTime) {
  StartRunning();
  Step();
  game->OnApplicationPause(true);
  EXPECT_EQ(state->State(), GameState::PAUSED);
  EXPECT_TRUE(state->Paused());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  state->Unpause();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameLoopTest, ContinueResumesProtectedAndGivesTheColliderBackAfterTwoSeconds) {
  StartRunning();
  Step();
  game->Death(true, player->Position());
  ASSERT_NE(game->CurrentExplosion(), nullptr);
  game->Continue();
  EXPECT_EQ(state->State(), GameState::RUNNING);
  EXPECT_TRUE(state->Immortal());
  EXPECT_EQ(game->CurrentExplosion(), nullptr);
  EXPECT_FALSE(player->collider->Enabled());
  Frames(130);
  EXPECT_FALSE(state->Immortal());
  EXPECT_TRUE(player->collider->Enabled());
}

TEST_F(GameLoopTest, ADenseLevelDrivenAtAnySpeedNeverMakesAPooledCopy) {
  // Traffic every 20 units with faster cars among it, obstacles every 6 to 9 units and a coin
  // every 4, driven slower than most traffic, then at the top speed.
  LevelRow row;
  row.minSpeed = 30;
  row.maxSpeed = 60;
  row.length = 2000;
  row.trafficSpacing = 20;
  row.trafficSpeed = 1.2f;
  row.trafficPercentage = 0.5f;
  row.obstacles = "6-9";
  row.coinsDistance = 4.0f;
  UseLevel(row);
  StartLevel();
  WarmPoolsFromTheTables();
  game->StartPlaying();
  Untouchable();
  const LevelDef& level = *game->Level();
  const long long growths = Morvane::Utils::PoolerPart::Growths();
  size_t mostCars = 0, mostObstacles = 0, mostCoins = 0;
  for (const float speed : {30.0f, 60.0f}) {
    for (int frame = 0; frame < 300; ++frame) {
      player->speed = speed;
      Step();
      ASSERT_EQ(state->State(), GameState::RUNNING) << frame;
      mostCars = std::max(mostCars, game->TrafficCars().size());
      mostObstacles = std::max(mostObstacles, game->Obstacles().size());
      mostCoins = std::max(mostCoins, game->RewardCoins().size());
    }
    EXPECT_EQ(Morvane::Utils::PoolerPart::Growths(), growths) << speed;
  }
  EXPECT_LE(mostCars, static_cast<size_t>(MostTrafficAlive(level)));
  EXPECT_LE(mostObstacles, static_cast<size_t>(MostObstaclesAlive(level)));
  EXPECT_LE(mostCoins, static_cast<size_t>(MostCoinsAlive(level)));
  EXPECT_GT(mostCars, 20u) << "the level is in full flow";
}

TEST_F(GameLoopTest, TearDownReturnsEverythingToThePools) {
  LevelRow row;
  row.trafficSpacing = 30;
  row.coinsDistance = 8.0f;
  UseLevel(row);
  StartRunning();
  Frames(30);
  game->Destroy();
  EXPECT_TRUE(game->Roads().empty());
  EXPECT_TRUE(game->TrafficCars().empty());
  EXPECT_TRUE(game->RewardCoins().empty());
  EXPECT_EQ(game->roadContainer->ChildCount(), 0u);
  EXPECT_EQ(game->carsContainer->ChildCount(), 0u);
  EXPECT_EQ(game->OnNearMiss.Count(), 0u);
}

}  // namespace

namespace {

// Footprints of the player's car and of `car`.
Footprint Own(const Player& player) { return Footprint::Of(player.collider->WorldShape()); }
Footprint Theirs(const Car& car) { return Footprint::Of(car.collider->WorldShape()); }

// A slow touch parts the bodies in the frame it happens: side on by moving the player's car
// out across (pinned at the road's edge, by moving the other car instead), from behind or in
// front by moving the other car along. It bumps once however long the player keeps steering
// into the other car; too fast, it crashes as before.
TEST_F(GameLoopTest, ASlowTouchBumpsOnceAndPartsTheBodiesWithinTheFrame) {
  struct Case {
    const char* name;
    float playerX, carX, carZ;  // carZ: from the player's car, along the road
    float speed;
  };
  for (const Case& c : {Case{"beside, right", 0.0f, 1.0f, 0.0f, 20.0f}, Case{"beside, left", 0.0f, -1.0f, 0.3f, 25.0f},
                        Case{"at the edge", Road::CAR_MAX_X, Road::CAR_MAX_X - 1.0f, 0.0f, 20.0f},
                        Case{"from behind", 0.0f, 0.2f, 3.0f, 20.0f}}) {
    SCOPED_TRACE(c.name);
    StartRunning();
    Step();
    player->speed = c.speed;
    player->GetNode()->SetPosition({c.playerX, 0.0f, player->Position().z});
    Car* car = OneCarAt(c.carX, player->Position().z + c.carZ);
    car->speed = car->defaultSpeed = c.speed;
    ASSERT_TRUE(Own(*player).Overlaps(Theirs(*car))) << "the case starts with the bodies in each other";
    Step();
    EXPECT_EQ(state->State(), GameState::RUNNING);
    EXPECT_FALSE(Own(*player).Overlaps(Theirs(*car))) << "apart after the frame";
    EXPECT_LE(std::abs(player->Position().x), Road::CAR_MAX_X);
    EXPECT_TRUE(player->animations->IsPlaying()) << "it bumped";
    // Steering on into it: the two stay apart, with no second bump while they keep touching.
    player->animations->Stop();
    for (int i = 0; i < 10; ++i) {
      glm::vec3 at = player->Position();
      at.x += c.carX > c.playerX ? 0.2f : -0.2f;
      player->GetNode()->SetPosition(at);
      Step();
      ASSERT_FALSE(Own(*player).Overlaps(Theirs(*car))) << "frame " << i;
    }
    EXPECT_FALSE(player->animations->IsPlaying()) << "one bump for one touch";
  }
}

// A traffic car changing lanes beside the player's car sees it as it sees any car alongside and
// turns back: it never steers into it, so nothing bumps and nothing shoves the player's car
// across (squeezed against a second car, the parting could not clear both in the frame).
TEST_F(GameLoopTest, ATrafficCarChangingLaneBesideThePlayersCarTurnsBackRatherThanSteerIntoIt) {
  struct Case {
    const char* name;
    float playerX;
    int from, to;
  };
  for (const Case& c : {Case{"from the left", 0.0f, 0, 1}, Case{"from the right", 0.0f, 3, 2}}) {
    SCOPED_TRACE(c.name);
    StartRunning();
    Step();
    player->speed = 20.0f;  // below the safe 30: a touch would bump
    player->GetNode()->SetPosition({c.playerX, 0.0f, player->Position().z});
    Step();
    // A tenth from the player's side: at a lane change's pace the two would meet in 7 frames.
    const float side = c.to > c.from ? Own(*player).minX - 0.1f : Own(*player).maxX + 0.1f;
    Car* car = OneCarAt(0.0f, player->Position().z);
    const float halfWidth = (Theirs(*car).maxX - Theirs(*car).minX) / 2.0f;
    car->GetNode()->localPosition.x = c.to > c.from ? side - halfWidth : side + halfWidth;
    car->speed = car->defaultSpeed = player->speed;
    car->lane = c.from;
    car->targetLane = c.to;
    car->aiState = Car::AIState::CHANGING_LANE;
    const float carX = car->GetNode()->Position().x;
    // Not long: later traffic comes up from behind and has its own say.
    for (int i = 0; i < 15; ++i) {
      Step();
      ASSERT_EQ(state->State(), GameState::RUNNING) << "frame " << i;
      ASSERT_FALSE(Own(*player).Overlaps(Theirs(*car))) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(player->Position().x, c.playerX) << "never shoved across";
    EXPECT_FALSE(car->touchingPlayer);
    EXPECT_FALSE(player->animations->IsPlaying()) << "no bump";
    EXPECT_EQ(car->targetLane, c.from) << "it turned back";
    EXPECT_TRUE(c.to > c.from ? car->GetNode()->Position().x <= carX : car->GetNode()->Position().x >= carX);
    log.Clear();
  }
}

TEST_F(GameLoopTest, AFastTouchStillCrashesRatherThanParting) {
  StartRunning();
  Step();
  player->speed = 35.0f;  // above the safe 30
  Car* car = OneCarAt(1.0f, player->Position().z);
  car->speed = car->defaultSpeed = 35.0f;
  for (int i = 0; i < 3 && state->State() == GameState::RUNNING; ++i) Step();
  EXPECT_EQ(state->State(), GameState::DEATH);
}

// A drag across the whole screen in one frame, with a car beside the player's car on the left:
// the move stops at that car's side and the touch is judged in that frame, a bump when slow, a
// crash when fast. It never carries the car through the car beside it.
TEST_F(GameLoopTest, AOneFrameDragStopsAtTheSideOfTheCarBesideAndIsJudgedThen) {
  struct Case {
    const char* name;
    float speed;
    bool crash;
  };
  for (const Case& c : {Case{"slow: a bump", 20.0f, false}, Case{"fast: a crash", 35.0f, true}}) {
    SCOPED_TRACE(c.name);
    StartRunning();
    Step();
    player->speed = c.speed;
    player->GetNode()->SetPosition({0.5f, 0.0f, player->Position().z});
    Car* beside = OneCarAt(Road::LANE_X[1], player->Position().z + 0.5f);
    beside->speed = beside->defaultSpeed = c.speed;
    ASSERT_FALSE(Own(*player).Overlaps(Theirs(*beside)));
    const float width = static_cast<float>(engine::Screen::Width());
    engine::Input::PointerDown(0, {width - 1.0f, 300.0f});
    Step();
    player->speed = c.speed;
    engine::Input::PointerMove(0, {1.0f, 300.0f});
    Step();
    engine::Input::PointerUp(0, {1.0f, 300.0f});
    EXPECT_EQ(state->State(), c.crash ? GameState::DEATH : GameState::RUNNING);
    // Its body, not the box around it as it leans into the move.
    EXPECT_FALSE(Footprint::Upright(player->collider->WorldShape()).Overlaps(Theirs(*beside))) << "the car stopped at the other's side";
    EXPECT_GT(player->Position().x, Road::LANE_X[1]) << "never through it";
    if (!c.crash) {
      EXPECT_TRUE(player->animations->IsPlaying()) << "it bumped";
      EXPECT_TRUE(beside->touchingPlayer);
    }
    Step();
    log.Clear();
  }
}

}  // namespace

namespace {

// The victory lap judges no contact, so nothing would part two bodies there: a car coming up
// behind the player's car (carried at the player's pace, it gains on it at its own speed) brakes
// for it, and the player's car, driving on as the world stops, follows a slow car ahead instead
// of driving through it.
TEST_F(GameLoopTest, InTheVictoryLapTheBodiesNeverMeet) {
  struct Case {
    const char* name;
    float carZ;  // from the player's car, along the road
    float carSpeed;
  };
  for (const Case& c : {Case{"a car coming up behind", -6.0f, 30.0f}, Case{"a slow car ahead", 6.0f, 1.0f}}) {
    SCOPED_TRACE(c.name);
    UseAShortLevelBeforeARewardingOne();
    StartRunning();
    DriveFastToTheFinish();
    ASSERT_TRUE(game->VictoryLap());
    Car* car = OneCarAt(player->Position().x, player->Position().z + c.carZ);
    car->speed = car->defaultSpeed = c.carSpeed;
    for (int i = 0; i < 240; ++i) {
      Step();
      if (Own(*player).Overlaps(Theirs(*car))) {
        ADD_FAILURE() << "the bodies overlap at frame " << i;
        break;
      }
    }
    EXPECT_EQ(state->State(), GameState::FINISH);
  }
}

}  // namespace
