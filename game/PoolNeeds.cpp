#include "game/PoolNeeds.h"

#include <algorithm>
#include <cmath>

#include "game/Game.h"

namespace Morvane::Gapdrive {

namespace {

// Things laid at least `gap` apart along `length`: one at each end and one every gap between.
int SpacedAlong(float length, float gap) { return static_cast<int>(std::floor(length / gap)) + 1; }

constexpr float ROAD_LENGTH = static_cast<float>(Game::ROAD_PIECES) * Game::UNIT_DISTANCE;

}  // namespace

int MostTrafficAlive(const LevelDef& level) {
  if (level.trafficSpacing < 1) return 0;
  const auto spacing = static_cast<float>(level.trafficSpacing);
  return SpacedAlong(Game::TRAFFIC_END + spacing - Game::BEHIND, spacing) * Game::TRAFFIC_LANES;
}

int MostObstaclesAlive(const LevelDef& level) {
  if (level.minDistanceBetweenObstacles <= 0 || level.maxDistanceBetweenObstacles <= 0) return 0;
  return SpacedAlong(ROAD_LENGTH - Game::BEHIND, static_cast<float>(level.minDistanceBetweenObstacles) * Game::UNIT_DISTANCE);
}

int MostCoinsAlive(const LevelDef& level) {
  if (!(level.coinsDistance > 0.0f)) return 0;
  return SpacedAlong(ROAD_LENGTH - Game::BEHIND, level.coinsDistance);
}

int MostBuildingsAlive(int size) {
  // A side's entries stand at the last of the units they span.
  return 2 * ((Game::ROAD_PIECES - 1) / std::max(1, size) + 1);
}

int MostRoadPiecesAlive() { return Game::ROAD_PIECES; }

}  // namespace Morvane::Gapdrive
