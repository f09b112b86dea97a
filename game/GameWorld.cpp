// Level construction: the road and building sequences, the first stretch of road, the first
// traffic and the first row of reward coins.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "data/LevelDef.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/Building.h"
#include "game/Car.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Obstacle.h"
#include "game/Player.h"
#include "game/PoolNeeds.h"
#include "game/RewardCoin.h"
#include "game/RoadGeometry.h"
#include "game/RoadLanes.h"
#include "model/ControllerModel.h"
#include "utils/Pooler.h"
#include "utils/Utilities.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::Poolable;
using Morvane::Utils::Pooler;
using Morvane::Utils::Utilities;

namespace {

// The reward coins' line swings this far out either way, a little past the outer lanes; its
// high curve adds this share of itself at this many times the low curve's pace. Coins float
// this high above the road.
constexpr float COIN_SWING = 2.93f;
constexpr float COIN_HIGH_SHARE = 0.5f;
constexpr float COIN_HIGH_FREQUENCY = 2.3f;
constexpr float COIN_HEIGHT = 0.5f;

}  // namespace

void Game::ClearWorld() {
  Pooler::DestroyPoolable(sparks);
  trafficCars.DestroyAll();
  Pooler::DestroyPoolable(rewardCoins);
  Pooler::DestroyPoolable(leftBuildings);
  Pooler::DestroyPoolable(rightBuildings);
  Pooler::DestroyPoolable(roads);
  Pooler::DestroyPoolable(obstacles);
}

void Game::GenerateLevel() {
  ClearWorld();
  if (Morvane::Gapdrive::Player* p = player.Get()) p->Init();
  roadPointer = 0;
  const LevelDef* level = Level();
  ControllerModel* tables = PlayerModel();
  GameModel* m = model.Get();
  if (!level || !tables || !m) {
    engine::Log::Error("#Game# No level to build: the level table has no definition for this level");
    return;
  }
  PrepareDraws(*level);
  ReserveContainers(*level);

  if (level->trafficSpacing >= 1) {
    if (cityTraffic.empty()) {
      engine::Log::Error("#Game# No traffic car drives in " + std::string(CityDef::CityTypeName(level->city)) +
                         ": the level runs without traffic");
    } else {
      for (float offset = TRAFFIC_START; offset < TRAFFIC_END; offset += static_cast<float>(level->trafficSpacing)) {
        AddCars(offset, carsContainer.Get(), *level);
      }
    }
  }

  // Every build draws the sequences afresh, so the start screen's periodic rebuilds never make
  // them grow.
  m->IdleRoadsDefinition.clear();
  m->RoadsDefinition.clear();
  if (tables->Roads().Defs.empty()) {
    engine::Log::Error("#Game# The road table is empty: the level has no road to lay");
    m->IdleLeftBuildingsDefinition.clear();
    m->IdleRightBuildingsDefinition.clear();
    m->LeftBuildingsDefinition.clear();
    m->RightBuildingsDefinition.clear();
  } else {
    for (int i = 0; i < unitsInWorld; ++i) m->IdleRoadsDefinition.push_back(tables->Roads().GetRandom());
    m->IdleLeftBuildingsDefinition = UpdateBuildings(m->IdleRoadsDefinition);
    m->IdleRightBuildingsDefinition = UpdateBuildings(m->IdleRoadsDefinition);
    // A level shorter than the first stretch still gets the 27 entries the stretch lays; the
    // units past its finish are the road the victory lap drives onto.
    const int units = std::max(level->length, ROAD_PIECES);
    for (int i = 0; i < units; ++i) m->RoadsDefinition.push_back(tables->Roads().GetRandom());
    m->LeftBuildingsDefinition = UpdateBuildings(m->RoadsDefinition);
    m->RightBuildingsDefinition = UpdateBuildings(m->RoadsDefinition);
    BuildFirstStretch();
  }
  roadPointer = 0;
  PlaceFirstCoins(*level);
}

void Game::ReserveContainers(const LevelDef& level) {
  // Copies come and go under the containers while driving; their lists must not grow then.
  const auto reserve = [](const engine::Ref<engine::Node>& container, int count) {
    if (engine::Node* node = container.Get()) node->ReserveChildren(static_cast<size_t>(std::max(0, count)));
  };
  reserve(roadContainer, MostRoadPiecesAlive());
  // At most one building a road unit on each side.
  reserve(leftBuildingsContainer, MostRoadPiecesAlive());
  reserve(rightBuildingsContainer, MostRoadPiecesAlive());
  reserve(carsContainer, MostTrafficAlive(level));
  reserve(obstacleContainer, MostObstaclesAlive(level));
  reserve(rewardCoinsContainer, MostCoinsAlive(level));
  // The finish gate and an explosion join what the stage holds.
  if (engine::Node* stage = stageHolder.Get()) stage->ReserveChildren(stage->ChildCount() + 2);
  trafficCars.reserve(static_cast<size_t>(MostTrafficAlive(level)));
  obstacles.reserve(static_cast<size_t>(MostObstaclesAlive(level)));
  rewardCoins.reserve(static_cast<size_t>(MostCoinsAlive(level)));
}

void Game::PrepareDraws(const LevelDef& level) {
  // Emptied first, or each rebuild would list the same cars again and distort the weighted draw.
  // The entries are plain pointers into the car table, which keeps ownership, so they are valid
  // only while its definitions live.
  cityTraffic.clear();
  if (ControllerModel* tables = PlayerModel()) {
    for (const auto& def : tables->TrafficCars().Defs) {
      if (std::find(def->cities.begin(), def->cities.end(), level.city) != def->cities.end()) cityTraffic.push_back(def.get());
    }
    const auto coin = tables->Placeables().Get(0);
    coinRotationSpeed = coin ? coin->rotationSpeed : 0.0f;
  }
}

void Game::BuildFirstStretch() {
  const GameModel& m = *model;
  for (roadPointer = 0; roadPointer < ROAD_PIECES; ++roadPointer) {
    const float z = static_cast<float>(roadPointer - 2) * UNIT_DISTANCE;
    SpawnRoadPiece(*m.RoadsDefinition[static_cast<size_t>(roadPointer)], z - 0.01f);
    PlaceBuildingPair(m.LeftBuildingsDefinition, m.RightBuildingsDefinition, roadPointer, z);
  }
}

void Game::SpawnRoadPiece(const RoadDef& def, float z) {
  if (auto* piece = Pooler::Spawn<Poolable>(def.name, roadContainer.Get())) {
    piece->GetNode()->localPosition = {0.0f, 0.0f, z};
    roads.push_back(piece);
  }
}

void Game::PlaceBuildingPair(const std::vector<std::shared_ptr<const BuildingDef>>& left,
                             const std::vector<std::shared_ptr<const BuildingDef>>& right, int slot, float z) {
  // One entry per slot on each side, an empty one where nothing stands, so that each side's
  // oldest entry always belongs to the oldest road piece and leaves with it.
  const auto nameAt = [slot](const std::vector<std::shared_ptr<const BuildingDef>>& side) -> std::string_view {
    const size_t i = static_cast<size_t>(slot);
    // A null entry and a slot past the end of the list both give an empty name, which
    // SpawnAndPlaceBuilding answers with nullptr.
    return i < side.size() && side[i] ? std::string_view(side[i]->name) : std::string_view();
  };
  leftBuildings.push_back(SpawnAndPlaceBuilding(nameAt(left), z, leftBuildingsContainer.Get(), true));
  rightBuildings.push_back(SpawnAndPlaceBuilding(nameAt(right), z, rightBuildingsContainer.Get(), false));
}

std::vector<std::shared_ptr<const BuildingDef>> Game::UpdateBuildings(
    const std::vector<std::shared_ptr<const RoadDef>>& roadSequence) {
  std::vector<std::shared_ptr<const BuildingDef>> list;
  const LevelDef* level = Level();
  ControllerModel* tables = PlayerModel();
  if (!level || !tables) return list;
  list.reserve(roadSequence.size() + 4);
  // nextJunction[i]: index of the first junction at or after i (the sequence's size when none),
  // so each slot finds its distance to the next junction without scanning ahead again.
  std::vector<size_t> nextJunction(roadSequence.size() + 1, roadSequence.size());
  for (size_t i = roadSequence.size(); i-- > 0;) {
    const bool junction = roadSequence[i] && roadSequence[i]->name.find("Junction") != std::string::npos;
    nextJunction[i] = junction ? i : nextJunction[i + 1];
  }
  while (list.size() < roadSequence.size()) {
    const size_t at = list.size();
    const int untilJunction = nextJunction[at] == roadSequence.size() ? -1 : static_cast<int>(nextJunction[at] - at);
    std::shared_ptr<const BuildingDef> def = untilJunction != 0
                                                 ? tables->Buildings().GetRandomBySizeFromCity(untilJunction, level->city)
                                                 : tables->Buildings().GetRandom();
    if (!def) {
      // No building fits here: the slot stays empty rather than the draw repeating forever.
      list.push_back(nullptr);
      continue;
    }
    for (int i = 1; i < def->size; ++i) list.push_back(nullptr);
    list.push_back(def);
  }
  return list;
}

Building* Game::SpawnAndPlaceBuilding(std::string_view buildingName, float position, engine::Node* container, bool left) {
  if (buildingName.empty()) return nullptr;
  auto* building = Pooler::Spawn<Building>(buildingName, container);
  if (!building) return nullptr;
  engine::Node* node = building->GetNode();
  node->localPosition = {left ? -Road::BUILDING_X : Road::BUILDING_X, 0.0f, position};
  // Both sides face the road.
  if (left) node->localRotation = node->localRotation * glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  return building;
}

void Game::AddCars(float offset, engine::Node* container, const LevelDef& level) {
  if (cityTraffic.empty()) return;
  const int count = engine::Random::Range(2, static_cast<int>(_lanes.size()) + 1);
  Utilities::Shuffle(_lanes);
  // A row may not close the road: with the cars around it and the obstacles it leaves a lane
  // open that a player coming from the row before can reach.
  const float before = offset - static_cast<float>(std::max(1, level.trafficSpacing));
  const Lanes fill = FillKeepingAWay(std::span<const int>(_lanes.data(), static_cast<size_t>(count)),
                                     LanesClosedAt(offset, trafficCars, obstacles),
                                     static_cast<Lanes>(ALL_LANES & ~LanesClosedAt(before, trafficCars, obstacles)));
  for (int i = 0; i < count; ++i) {
    float speed = level.trafficSpeed * static_cast<float>(level.minSpeed);
    if (engine::Random::Value() < level.trafficPercentage) speed *= 1.0f + level.speedDifferenceInPercent * engine::Random::Value();
    const TrafficCarDef* def = Utilities::GetRandomFromWeights(cityTraffic);
    if (!def || !(fill & LaneBit(_lanes[static_cast<size_t>(i)]))) continue;
    if (Car* car = Pooler::Spawn<Car>(def->templateName, container)) {
      car->Init(_lanes[static_cast<size_t>(i)], offset, speed);
      trafficCars.push_back(car);
    }
  }
}

float Game::CoinX(float t) const {
  return COIN_SWING * std::clamp(coinsCurveLow.Evaluate(t) + COIN_HIGH_SHARE * coinsCurveHigh.Evaluate(COIN_HIGH_FREQUENCY * t), -1.0f, 1.0f);
}

void Game::SpawnRewardCoin(float z, float along, const LevelDef& level) {
  auto* coin = Pooler::Spawn<RewardCoin>("RewardCoin", rewardCoinsContainer.Get());
  if (!coin) return;
  coin->Init(coinRotationSpeed);
  // A level without a coin period keeps its coins on the curve's start instead of at NaN.
  const float loop = level.coinsLoop * UNIT_DISTANCE;
  coin->GetNode()->localPosition = {CoinX(loop > 0.0f ? along / loop : 0.0f), COIN_HEIGHT, z};
  rewardCoins.push_back(coin);
}

void Game::PlaceFirstCoins(const LevelDef& level) {
  // The distance is the step of the loop below, which would not end with a step of 0 or less.
  if (level.coinsDistance <= 0.0f) return;
  for (float d = 0.0f; d < static_cast<float>(ROAD_PIECES) * UNIT_DISTANCE; d += level.coinsDistance) SpawnRewardCoin(d, d, level);
}

}  // namespace Morvane::Gapdrive
