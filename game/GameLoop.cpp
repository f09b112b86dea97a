// The per-frame step of the run: contacts, the player's car, bonus and near misses, HUD,
// distance and finish, victory lap, scrolling, traffic, coins ahead, road bend, recycling of
// road units and the clean-up behind the player. Nothing here allocates once the pools are
// warm.

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/LevelDef.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Audio.h"
#include "game/Building.h"
#include "game/Car.h"
#include "game/ContactResponse.h"
#include "game/EnviromentFX.h"
#include "game/FrameRate.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Obstacle.h"
#include "game/Player.h"
#include "game/RewardCoin.h"
#include "game/RoadLanes.h"
#include "game/rules/CarContact.h"
#include "game/rules/NearMiss.h"
#include "model/ControllerModel.h"
#include "utils/Pooler.h"

namespace Morvane::Gapdrive {


using Morvane::Utils::Poolable;
using Morvane::Utils::Pooler;

namespace {

void MoveBack(engine::Node* container, float move) {
  if (!container) return;
  for (const auto& child : container->Children()) child->localPosition.z -= move;
}

bool Steps(GameState state) { return state == GameState::MENU || state == GameState::RUNNING; }

// Off a run (the start screen's idle road) the distance starts over past this.
constexpr float IDLE_DISTANCE_WRAP = 200.0f;
// The high curve of the road's bend runs this many times as fast as the low one.
constexpr float BEND_HIGH_FREQUENCY = 3.0f;
// A new road piece reaches this far into the one before it, so that no seam shows between them.
constexpr float ROAD_PIECE_OVERLAP = 0.02f;
// The finish gate stands a hair above the road.
constexpr float FINISH_GATE_LIFT = 0.01f;

}  // namespace

void Game::CheckNearMisses() {
  Morvane::Gapdrive::Player* p = player.Get();
  if (!p) return;
  const glm::vec3 at = p->Position();
  for (Car* car : trafficCars) {
    if (car->passed) continue;
    const glm::vec3 carAt = car->GetNode()->Position();
    if (!IsNearMiss(at, carAt)) continue;
    car->ChangeTexture(1.0f);
    car->passed = true;
    if (Morvane::Gapdrive::Audio* a = audio.Get()) a->NearMiss();
    ++nearMisses;
    OnNearMiss.Invoke();
    OnTrafficNearMiss.Invoke();
  }
}

void Game::OnUpdate() {
  GameModel* m = model.Get();
  const LevelDef* level = Level();
  Morvane::Gapdrive::Player* p = player.Get();
  if (!m || !level || !p) return;
  if (m->State() == GameState::PAUSED || m->State() == GameState::DEATH) return;

  if (m->State() == GameState::RUNNING && !m->Immortal() && JudgeContacts(*level)) return;
  // Contacts gathered while protected, paused or not running are dropped, never replayed.
  collisions.clear();

  p->ManualUpdate();
  if (JudgeSweptContact(*level)) return;
  if (m->State() == GameState::MENU) KeepBehindTraffic();
  const float dt = engine::Time::DeltaTime();
  const float minSpeed = static_cast<float>(level->minSpeed);
  const float maxSpeed = static_cast<float>(level->maxSpeed);
  bool bonus = false;
  if (m->State() == GameState::RUNNING) {
    if (p->speed > level->speedThreshold * maxSpeed) {
      speedBonusTime += dt;
      bonus = true;
    }
    if (!m->Immortal()) CheckNearMisses();
  }

  const float range = maxSpeed - minSpeed;
  const float fraction = range != 0.0f ? (p->speed - minSpeed) / range : 0.0f;
  if (Morvane::Gapdrive::Audio* a = audio.Get()) a->SetEngineNoisePitch(fraction);
  display->UpdateSpeed(fraction, bonus);

  const float step = p->speed * dt;
  distanceUntilUnit += step;
  const int units = static_cast<int>(std::floor(distanceUntilUnit / UNIT_DISTANCE));
  distanceUntilUnit = std::fmod(distanceUntilUnit, UNIT_DISTANCE);
  distanceTraveledTotal += step;

  const float levelDistance = static_cast<float>(level->length) * UNIT_DISTANCE;
  if (m->State() == GameState::RUNNING) {
    display->SetDistanceTravelledPercent(levelDistance > 0.0f ? distanceTraveledTotal / levelDistance : 1.0f);
  }
  if (m->State() != GameState::RUNNING && distanceTraveledTotal > IDLE_DISTANCE_WRAP) distanceTraveledTotal = 0.0f;
  // Only a run finishes: a short level must not finish on the start screen, and a long
  // victory lap must not count the level twice.
  if (m->State() == GameState::RUNNING && distanceTraveledTotal > levelDistance) {
    if (ControllerModel* pm = PlayerModel(); pm && pm->ResLevel()) pm->ResLevel()->AddAmount(1);
    FinishLevel();
    level = Level();
    if (!level) return;
  }

  if (victoryLap) {
    victory *= PerTuningFrames(VICTORY_DECAY_PER_FRAME, dt);
    if (std::abs(victory) < VICTORY_STOP) victory = 0.0f;
  }

  ScrollWorld(step * victory);
  StepTraffic(step);
  if (m->State() == GameState::RUNNING && !m->Immortal() && SeparateFromTraffic(*level)) return;
  if (victoryLap) KeepClearInLap();

  rewardCoinDistance += step;
  if (level->coinsDistance > 0.0f) {
    // Reaching the spacing counts: with "beyond" only, a run whose steps add up to the spacing
    // exactly would wrap to 0 every time and never lay another coin.
    if (rewardCoinDistance >= level->coinsDistance) {
      SpawnRewardCoin(static_cast<float>(ROAD_PIECES) * UNIT_DISTANCE, distanceTraveledTotal, *level);
    }
    rewardCoinDistance = std::fmod(rewardCoinDistance, level->coinsDistance);
  }

  if (!finish && m->State() == GameState::RUNNING) {
    if (EnviromentFX* fx = enviromentFx.Get()) {
      const float loop = level->bendsLoop * UNIT_DISTANCE;
      const float along = loop > 0.0f ? distanceTraveledTotal / loop : 0.0f;
      fx->SetCurve(level->bendsAmplitude *
                   (bendCurveLow.Evaluate(along + level->bendsOffset) + bendCurveHigh.Evaluate(BEND_HIGH_FREQUENCY * along + level->bendsOffset)));
    }
  }

  for (int i = 0; i < units && Steps(m->State()); ++i) RecycleUnit(*level);
  RemoveBehind();
}

void Game::KeepBehindTraffic() {
  // The start screen judges no contacts, so a car catching up with slower traffic would drive
  // straight through it behind the start screen. It follows the car ahead instead, as traffic
  // does.
  Morvane::Gapdrive::Player* p = player.Get();
  const engine::BoxCollider* box = p ? p->collider.Get() : nullptr;
  if (!box) return;
  if (const Car* ahead = CarOf(Car::ObjectInFront(*box, SafetyDistance(p->speed))); ahead && ahead->speed < p->speed) {
    p->speed = ahead->speed;
  }
}

void Game::ScrollWorld(float move) {
  if (finish) finish->GetNode()->localPosition.z -= move;
  MoveBack(roadContainer.Get(), move);
  MoveBack(leftBuildingsContainer.Get(), move);
  MoveBack(rightBuildingsContainer.Get(), move);
  MoveBack(obstacleContainer.Get(), move);
  // Coins and cars are moved through their lists; moving their containers' children above as well
  // would shift them twice.
  for (RewardCoin* coin : rewardCoins) coin->GetNode()->localPosition.z -= move;
  for (Car* car : trafficCars) car->GetNode()->localPosition.z -= move;
}

void Game::StepTraffic(float step) {
  const float dt = engine::Time::DeltaTime();
  // The probes see the bodies where the last physics step left them, a whole scroll step
  // further up the road than now: near a roadblock that is more than a car keeps from it.
  if (!obstacles.empty() || finish) engine::Physics::SyncTransforms();
  // In the victory lap the traffic keeps pace with the player's car as the world stops; a car
  // that stands for a roadblock is carried no further than its own braking lets it go. Carried
  // at the player's pace, a car behind the player's car comes up on it at its own speed, as on
  // a car that stands: it brakes for it as for a roadblock rather than drive through it.
  const float carried = step * (1.0f - victory);
  for (Car* car : trafficCars) {
    car->ManualUpdate(carried, victoryLap);
    engine::Node* node = car->GetNode();
    node->localPosition += node->Forward() * std::min(car->speed * dt + carried, car->Room());
  }
}

void Game::RecycleUnit(const LevelDef& level) {
  GameModel& m = *model;
  const bool menu = m.State() == GameState::MENU;
  // The newest piece's z; with no piece left (a road template the pools lack) new pieces
  // still go where the far end of the road would be.
  const float newestZ =
      roads.empty() ? static_cast<float>(ROAD_PIECES - 3) * UNIT_DISTANCE : roads.back()->GetNode()->localPosition.z;
  if (!roads.empty()) {
    Poolable* oldest = roads.front();
    roads.erase(roads.begin());
    oldest->Destroy();
  }
  const auto& sequence = menu ? m.IdleRoadsDefinition : m.RoadsDefinition;
  if (!sequence.empty()) {
    roadPointer %= static_cast<int>(sequence.size());
    if (const auto& def = sequence[static_cast<size_t>(roadPointer)]) SpawnRoadPiece(*def, newestZ + UNIT_DISTANCE - ROAD_PIECE_OVERLAP);
  }
  for (std::vector<Building*>* side : {&leftBuildings, &rightBuildings}) {
    if (side->empty()) continue;
    if (Building* oldest = side->front()) oldest->Destroy();
    side->erase(side->begin());
  }
  if (!sequence.empty()) {
    PlaceBuildingPair(menu ? m.IdleLeftBuildingsDefinition : m.LeftBuildingsDefinition,
                      menu ? m.IdleRightBuildingsDefinition : m.RightBuildingsDefinition, roadPointer, newestZ + UNIT_DISTANCE);
  }
  ++roadPointer;

  // Only a run lays the gate: the start screen's distance runs up to 200 before it wraps, past
  // the mark of every level shorter than 64 units, and a gate laid there would be gone (and the
  // road stop bending) long before the finish.
  if (!menu && !finish && distanceTraveledTotal > static_cast<float>(level.length - FINISH_UNITS_AHEAD) * UNIT_DISTANCE) {
    // A level shorter than the gate's lead puts the gate where the finish is.
    float z = FINISH_Z;
    if (level.length < FINISH_UNITS_AHEAD) z = std::min(FINISH_Z, static_cast<float>(level.length) * UNIT_DISTANCE - distanceTraveledTotal);
    if (auto* gate = Pooler::Spawn<Poolable>("Finish", stageHolder.Get())) {
      gate->GetNode()->localPosition = {0.0f, FINISH_GATE_LIFT, z};
      finish = gate;
    }
  }

  if (engine::Node* cars = carsContainer.Get(); cars && cars->ChildCount() > 0) {
    const float lastZ = cars->Child(cars->ChildCount() - 1)->localPosition.z;
    if (lastZ < TRAFFIC_END) AddCars(lastZ + static_cast<float>(level.trafficSpacing), cars, level);
  }

  if (m.State() == GameState::RUNNING) PlaceObstacle(level);
}

void Game::PlaceObstacle(const LevelDef& level) {
  --nextObstacle;
  if (level.minDistanceBetweenObstacles <= 0 || level.maxDistanceBetweenObstacles <= 0 || nextObstacle >= 1) return;
  if (roads.size() < 10) return;
  ControllerModel* tables = PlayerModel();
  const auto def = tables ? tables->Obstacles().GetRandom() : nullptr;
  if (!def) return;
  if (auto* obstacle = Pooler::Spawn<Obstacle>(def->templateName, obstacleContainer.Get())) {
    const float z = roads[roads.size() - 10]->GetNode()->localPosition.z;
    obstacle->Init(z);
    // Traffic drives on past it while the player comes: at one speed at least that the level
    // allows, the player must find a lane open there that leads from the cars before it to those
    // after it. If none, the next road unit tries again.
    const float spacing = static_cast<float>(std::max(1, level.trafficSpacing));
    const Lanes blocks = LanesClosedBy(*obstacle);
    bool passable = false;
    for (float share : {0.0f, 0.5f, 1.0f}) {
      const float speed = static_cast<float>(level.minSpeed + share * (level.maxSpeed - level.minSpeed));
      const float seconds = speed > 0.0f ? z / speed : 0.0f;
      const auto openAt = [&](float at) {
        return static_cast<Lanes>(ALL_LANES & ~LanesClosedAt(at, trafficCars, obstacles, seconds));
      };
      passable = passable || HasWayThrough(openAt(z - spacing), static_cast<Lanes>(openAt(z) & ~blocks), openAt(z + spacing));
    }
    if (!passable) {
      obstacle->Destroy();
      return;
    }
    obstacles.push_back(obstacle);
    ClearTrafficUnder(*obstacle);
    ClearCoinsUnder(*obstacle);
  }
  nextObstacle = engine::Random::Range(level.minDistanceBetweenObstacles, level.maxDistanceBetweenObstacles);
}

void Game::ClearTrafficUnder(const Obstacle& obstacle) {
  // Far up the road, out of the player's sight: a car that would stand inside the new roadblock
  // goes back to its pool instead, since no probe of its own sees a body it starts in; and so
  // does one that comes up behind it too close to stop.
  for (size_t i = trafficCars.size(); i-- > 0;) {
    const engine::BoxCollider* body = trafficCars[i]->collider.Get();
    if (!body) continue;
    const Footprint car = Footprint::Of(body->WorldShape());
    const float stopping = StoppingLookAhead(trafficCars[i]->speed);
    bool inside = false;
    for (const engine::BoxCollider* solid : obstacle.Colliders()) {
      if (solid->isTrigger) continue;
      const Footprint block = Footprint::Of(solid->WorldShape());
      // The ground it needs to stop on: from its back to its stopping distance past its front.
      const Footprint braking{car.minX, car.maxX, car.minZ, car.maxZ + stopping};
      inside = inside || braking.Overlaps(block);
    }
    if (!inside) continue;
    Car* removed = trafficCars[i];
    trafficCars.EraseAt(i);
    removed->Destroy();
  }
}

void Game::ClearCoinsUnder(const Obstacle& obstacle) {
  // The coins ahead were laid before the obstacle: one left inside its solids would lure the
  // player into the crash. A coin spins, so its volume is taken at any turn.
  for (size_t i = rewardCoins.size(); i-- > 0;) {
    const engine::BoxCollider* volume = rewardCoins[i]->GetNode()->GetComponentInChildren<engine::BoxCollider>();
    if (!volume) continue;
    const engine::Obb shape = volume->WorldShape();
    const float reach = glm::length(shape.halfExtents);
    const Footprint coin{shape.center.x - reach, shape.center.x + reach, shape.center.z - reach, shape.center.z + reach};
    bool inside = false;
    for (const engine::BoxCollider* solid : obstacle.Colliders()) inside = inside || (!solid->isTrigger && coin.Overlaps(Footprint::Of(solid->WorldShape())));
    if (!inside) continue;
    RewardCoin* removed = rewardCoins[i];
    rewardCoins.erase(rewardCoins.begin() + static_cast<std::ptrdiff_t>(i));
    removed->Destroy();
  }
}

void Game::RemoveBehind() {
  for (size_t i = rewardCoins.size(); i-- > 0;) {
    if (rewardCoins[i]->GetNode()->localPosition.z >= BEHIND) continue;
    RewardCoin* coin = rewardCoins[i];
    rewardCoins.erase(rewardCoins.begin() + static_cast<std::ptrdiff_t>(i));
    coin->Destroy();
  }
  for (size_t i = trafficCars.size(); i-- > 0;) {
    if (trafficCars[i]->GetNode()->localPosition.z >= BEHIND) continue;
    Car* car = trafficCars[i];
    trafficCars.EraseAt(i);
    car->Destroy();
  }
  for (size_t i = obstacles.size(); i-- > 0;) {
    if (obstacles[i]->GetNode()->localPosition.z >= BEHIND) continue;
    Obstacle* obstacle = obstacles[i];
    obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
    obstacle->Destroy();
  }
}

}  // namespace Morvane::Gapdrive
