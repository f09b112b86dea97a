#pragma once
// The pools of a level scene: one per template the tables name (road pieces, buildings and
// traffic of the scene's city, obstacles) plus the fixed ones (reward coins, finish gate, finish
// sparks, explosion), each warmed with the most copies a level of the city can have alive at
// once (game/PoolNeeds.h), so that driving never makes one.

#include <vector>

#include "data/CityDef.h"
#include "utils/PoolDefinition.h"

class TableSet;

namespace content {

/// The pool definitions for a scene of `city`. Pools are made only for templates that exist;
/// a table naming an unknown template is reported by the pools when the game asks for it.
/// Without tables (null) every game template gets a pool, none warmed.
std::vector<Morvane::Utils::PoolDefinition> GamePoolDefinitions(const TableSet* tables, CityDef::CityType city);

}  // namespace content
