#pragma once
// The most copies of one pooled kind a level can have alive at once, from the rules by which Game
// lays and removes them and the level's row. Every draw of a kind (a traffic car, an obstacle, a
// building) is independent, so any one kind may fill every place the level has for its family:
// a pool warmed to these counts never makes a copy while the level is driven.

#include "data/LevelDef.h"

namespace Morvane::Gapdrive {

/// Traffic cars: rows `trafficSpacing` apart from where new rows are laid (up to one spacing past
/// TRAFFIC_END) back to where cars are removed (BEHIND), each row filling at most every lane.
/// 0 for a level without traffic.
int MostTrafficAlive(const LevelDef& level);
/// Obstacles: at least `minDistanceBetweenObstacles` road units apart, from the far end of the
/// road back to BEHIND. 0 for a level without obstacles.
int MostObstaclesAlive(const LevelDef& level);
/// Reward coins: one every `coinsDistance` from the far end of the road back to BEHIND. 0 for a
/// level without coins.
int MostCoinsAlive(const LevelDef& level);
/// Buildings of `size` road units on both sides of the road's ROAD_PIECES units; one placed
/// partly past either end counts.
int MostBuildingsAlive(int size);
/// Road pieces: the road's ROAD_PIECES units.
int MostRoadPiecesAlive();

}  // namespace Morvane::Gapdrive
