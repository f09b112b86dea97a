#include "content/scenes/GamePools.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/templates/GameTemplates.h"
#include "content/templates/WorldTemplates.h"
#include "data/TableSet.h"
#include "engine/core/Engine.h"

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

// The copies a row needs for `copies` draws by weight; a table of weightless rows always draws
// its last row.
template <class Row>
int Share(const std::vector<Row>& rows, size_t index, int copies, int (*weight)(const Row&)) {
  int64_t total = 0;
  for (const Row& r : rows) total += std::max(0, weight(r));
  if (total <= 0) return index + 1 == rows.size() ? copies : 0;
  return static_cast<int>(std::ceil(static_cast<double>(copies) * std::max(0, weight(rows[index])) / static_cast<double>(total)));
}

template <class Def>
int WeightOf(const std::shared_ptr<const Def>& def) {
  return def->Weight();
}

}  // namespace

std::vector<PoolDefinition> GamePoolDefinitions(const TableSet* tables, CityDef::CityType city) {
  Definitions pools;
  if (tables) {
    const auto& roads = tables->roads.Defs;
    for (size_t i = 0; i < roads.size(); ++i) pools.Add(roads[i]->name, Share(roads, i, ROAD_COPIES, &WeightOf<RoadDef>), 4);

    // A building spanning several units fills several slots, so the city's slots are shared by
    // weight times size.
    std::vector<std::shared_ptr<const BuildingDef>> cityBuildings;
    for (const auto& b : tables->buildings.Defs) {
      if (b->cities.count(city)) cityBuildings.push_back(b);
    }
    int64_t slotsByWeight = 0;
    for (const auto& b : cityBuildings) slotsByWeight += static_cast<int64_t>(std::max(0, b->Chance)) * std::max(1, b->size);
    for (const auto& b : cityBuildings) {
      const double share = slotsByWeight > 0 ? static_cast<double>(std::max(0, b->Chance)) / static_cast<double>(slotsByWeight) : 0.0;
      pools.Add(b->name, static_cast<int>(std::ceil(BUILDING_SLOTS * share)), 6);
    }
    // A junction may be lined by any building of the table.
    for (const auto& b : tables->buildings.Defs) pools.Add(b->name, 0, 4);

    std::vector<std::shared_ptr<const TrafficCarDef>> cityTraffic;
    for (const auto& t : tables->trafficCars.Defs) {
      if (std::find(t->cities.begin(), t->cities.end(), city) != t->cities.end()) cityTraffic.push_back(t);
    }
    for (size_t i = 0; i < cityTraffic.size(); ++i) {
      pools.Add(cityTraffic[i]->templateName, Share(cityTraffic, i, TRAFFIC_COPIES, &WeightOf<TrafficCarDef>), 16);
    }
    const auto& obstacles = tables->obstacles.Defs;
    for (size_t i = 0; i < obstacles.size(); ++i) {
      pools.Add(obstacles[i]->templateName, Share(obstacles, i, OBSTACLE_COPIES, &WeightOf<ObstacleDef>), 6);
    }
  } else {
    for (const auto& [key, builder] : WorldTemplates()) pools.Add(key, 0, 64);
  }
  pools.Add(std::string(REWARD_COIN), COIN_COPIES, 48);
  pools.Add(std::string(FINISH_GATE), 1, 1);
  pools.Add(std::string(ROAD_SPARKS), 5, 3);
  pools.Add(std::string(EXPLOSION), 1, 1);
  return pools.Take();
}

}  // namespace content
