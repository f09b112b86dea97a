#pragma once
// The pools of a level scene: one per template the tables name (road pieces, buildings and
// traffic of the scene's city, obstacles) plus the fixed ones (reward coins, finish gate, finish
// sparks, explosion), each warmed with about as many copies as a level in full flow holds, so
// the run never has to make one.

#include <vector>

#include "data/CityDef.h"
#include "utils/PoolDefinition.h"

class TableSet;

namespace content {

/// Most copies in use at once that the pools are sized for. Buildings and obstacles are drawn at
/// random, so a kind's share runs well above its weight along a level: their pools are warmed
/// for the densest level's peaks, so no copy (and its mesh) is built during a run.
inline constexpr int ROAD_COPIES = 30;
inline constexpr int BUILDING_SLOTS = 120;
inline constexpr int TRAFFIC_COPIES = 48;
inline constexpr int OBSTACLE_COPIES = 16;
inline constexpr int COIN_COPIES = 80;

/// The pool definitions for a scene of `city`. Pools are made only for templates that exist;
/// a table naming an unknown template is reported by the pools when the game asks for it.
/// Without tables (null) every game template gets a pool, none warmed.
std::vector<Morvane::Utils::PoolDefinition> GamePoolDefinitions(const TableSet* tables, CityDef::CityType city);

}  // namespace content
