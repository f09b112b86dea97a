#include "content/scenes/GamePools.h"

#include <algorithm>
#include <set>
#include <string>

#include "content/templates/GameTemplates.h"
#include "content/templates/WorldTemplates.h"
#include "data/TableSet.h"
#include "engine/core/Engine.h"
#include "game/PoolNeeds.h"

namespace content {

namespace {

using Morvane::Utils::PoolDefinition;

class Definitions {
 public:
  /// Adds a pool for `key` (once) with `warm` copies made up front, keeping `warm` + `spare`.
  void Add(const std::string& key, int warm, int spare) {
    if (key.empty() || !keys_.insert(key).second) return;
    const std::string templateKey = GameTemplateKey(key);
    if (!engine::Engine::Instance().GetTemplates().Has(templateKey)) return;
    PoolDefinition d;
    d.templateObject = templateKey;
    d.initialInstanceCount = warm;
    d.maxInstanceCount = warm + spare;
    out_.push_back(std::move(d));
  }
  std::vector<PoolDefinition> Take() { return std::move(out_); }

 private:
  std::set<std::string> keys_;
  std::vector<PoolDefinition> out_;
};

// The most a level of `city` needs of one kind, by `need` of each such level.
int MostInCity(const TableSet& tables, CityDef::CityType city, int (*need)(const LevelDef&)) {
  int most = 0;
  for (const auto& level : tables.levels.Defs) {
    if (level->city == city) most = std::max(most, need(*level));
  }
  return most;
}

}  // namespace

std::vector<PoolDefinition> GamePoolDefinitions(const TableSet* tables, CityDef::CityType city) {
  Definitions pools;
  if (tables) {
    namespace game = Morvane::Gapdrive;
    // Every draw is independent, so each kind is warmed for its whole family's most.
    for (const auto& road : tables->roads.Defs) pools.Add(road->name, game::MostRoadPiecesAlive(), 4);
    for (const auto& b : tables->buildings.Defs) {
      if (b->cities.count(city)) pools.Add(b->name, game::MostBuildingsAlive(b->size), 6);
    }
    // A junction may be lined by any building of the table.
    for (const auto& b : tables->buildings.Defs) pools.Add(b->name, 0, 4);
    const int traffic = MostInCity(*tables, city, &game::MostTrafficAlive);
    for (const auto& t : tables->trafficCars.Defs) {
      if (std::find(t->cities.begin(), t->cities.end(), city) != t->cities.end()) pools.Add(t->templateName, traffic, 4);
    }
    const int obstacles = MostInCity(*tables, city, &game::MostObstaclesAlive);
    for (const auto& o : tables->obstacles.Defs) pools.Add(o->templateName, obstacles, 2);
    pools.Add(std::string(REWARD_COIN), MostInCity(*tables, city, &game::MostCoinsAlive), 8);
  } else {
    for (const auto& [key, builder] : WorldTemplates()) pools.Add(key, 0, 64);
  }
  // Without tables nothing says how many coins a level lays.
  if (!tables) pools.Add(std::string(REWARD_COIN), 0, 64);
  pools.Add(std::string(FINISH_GATE), 1, 1);
  pools.Add(std::string(ROAD_SPARKS), 5, 3);
  pools.Add(std::string(EXPLOSION), 1, 1);
  return pools.Take();
}

}  // namespace content
