/*
 * Checks parsed tables against each other and collects the findings in one vector instead of
 * stopping at the first. Check runs the level pass, which ends by trying the mapping rules on a
 * fixed set of level numbers, and then the economy pass. Both append through Add, so the order of
 * the vector is the order of the checks. Errors runs the same passes and filters the outcome by
 * severity.
 */
#include "data/TableSetCheck.h"

#include <algorithm>
#include <set>
#include <string>

#include "data/TableSet.h"

namespace {

using Severity = TableProblem::Severity;

constexpr int CAR_DEFAULT = 3;
// The warning in CheckEconomy spells this number out as "nine", so the two must change together.
constexpr int SHOP_PAGE = 9;
// Level numbers past the table that the mapping rules must still send somewhere: the first
// thousand, then a few far ones a long-time player or a damaged save reaches.
constexpr int LEVELS_CHECKED = 1000;
constexpr int FAR_LEVELS[] = {5000, 10000, 100000, 1000000, 16777216};
// With 7 failing level numbers, five are listed and one closing entry reports the other 2.
constexpr int MAPPING_PROBLEMS_LISTED = 5;

// The third and fourth fields stay 0 and empty: the findings concern a whole table or a link
// between tables, and the message names the id or city where there is one.
void Add(std::vector<TableProblem>& problems, Severity severity, std::string_view table, std::string message) {
  problems.push_back({severity, std::string(table), 0, "", std::move(message)});
}

// The registries' lookups by city draw at random among the rows; the check asks only whether
// there is a row, and must not move the run's random sequence.
bool TrafficDrivesIn(const TrafficCars& traffic, CityDef::CityType city) {
  return std::any_of(traffic.Defs.begin(), traffic.Defs.end(), [city](const auto& def) {
    return std::find(def->cities.begin(), def->cities.end(), city) != def->cities.end();
  });
}

/// Whether `city` has a building of at most `size` slots (any size when `size` is negative).
bool HasBuilding(const Buildings& buildings, int size, CityDef::CityType city) {
  return std::any_of(buildings.Defs.begin(), buildings.Defs.end(), [size, city](const auto& def) {
    return def->cities.count(city) != 0 && (size < 0 || def->size <= size);
  });
}

std::string LevelName(const LevelDef& def) { return "level definition " + std::to_string(def.id); }

/// What is wrong with the definition the rules give for `level`; empty when nothing is.
std::string MappingProblem(Levels& levels, int level) {
  const Levels::RuleOutcome outcome = levels.Resolve(level);
  if (!outcome.error.empty()) return "a rule fails: " + outcome.error;
  if (!outcome.ruleHolds) return "no rule holds, so a random definition plays";
  if (!levels.GetById(outcome.id)) {
    return "the rules give id " + std::to_string(outcome.id) + ", which has no definition, so a random one plays";
  }
  return {};
}

void CheckMapping(Levels& levels, std::vector<TableProblem>& problems) {
  // CheckLevels has already reported the empty table as an error, so its consequences for the
  // mapping are not listed as well.
  if (levels.Defs.empty()) return;
  if (levels.LevelMaps.empty()) {
    Add(problems, Severity::WARNING, Levels::TABLE_NAME,
        "no mapping rules (CONDITION, RESOLVE): every level plays a random definition");
    return;
  }
  std::vector<int> numbers;
  for (int level = 1; level <= LEVELS_CHECKED; ++level) numbers.push_back(level);
  // Makes 1005 numbers in ascending order, so the failures listed are the lowest ones.
  numbers.insert(numbers.end(), std::begin(FAR_LEVELS), std::end(FAR_LEVELS));
  int failures = 0;
  for (int level : numbers) {
    std::string problem = MappingProblem(levels, level);
    if (problem.empty()) continue;
    if (++failures <= MAPPING_PROBLEMS_LISTED) {
      Add(problems, Severity::ERROR, Levels::TABLE_NAME, "level " + std::to_string(level) + ": " + problem);
    }
  }
  if (failures > MAPPING_PROBLEMS_LISTED) {
    Add(problems, Severity::ERROR, Levels::TABLE_NAME,
        "... and " + std::to_string(failures - MAPPING_PROBLEMS_LISTED) + " more level numbers map badly");
  }
}

void CheckLevels(TableSet& tables, std::vector<TableProblem>& problems) {
  if (tables.levels.Defs.empty()) Add(problems, Severity::ERROR, Levels::TABLE_NAME, "no enabled level definition");
  if (tables.roads.Defs.empty()) Add(problems, Severity::ERROR, Roads::TABLE_NAME, "no enabled road piece");
  std::set<int> levelIds;
  for (const auto& def : tables.levels.Defs) {
    // insert reports false for an id already in the set, so three rows with the same id give two
    // warnings.
    if (!levelIds.insert(def->id).second) {
      Add(problems, Severity::WARNING, Levels::TABLE_NAME, "id " + std::to_string(def->id) + " is used twice; lookups find the first");
    }
    const std::string city(CityDef::CityTypeName(def->city));
    auto cityDef = tables.cities.Get(def->city);
    // The scene can be read only when the row exists, so a missing city gives one finding and not
    // two. Level definitions that share a city repeat the finding.
    if (!cityDef) {
      Add(problems, Severity::ERROR, Cities::TABLE_NAME, LevelName(*def) + " plays in " + city + ", which has no enabled row");
    } else if (cityDef->scene.empty()) {
      Add(problems, Severity::ERROR, Cities::TABLE_NAME, city + " has no SCENE");
    }
    // A spacing below 1 counts as a level without traffic, which needs no car in the city.
    if (def->trafficSpacing >= 1 && !TrafficDrivesIn(tables.trafficCars, def->city)) {
      Add(problems, Severity::ERROR, TrafficCars::TABLE_NAME, LevelName(*def) + " has traffic, but no traffic car drives in " + city);
    }
    // Size -1 accepts a building of any size, so this asks whether the city has one at all. A city
    // with sizes 2 and 3 passes here and gets only the warning below.
    if (!HasBuilding(tables.buildings, -1, def->city)) {
      Add(problems, Severity::ERROR, Buildings::TABLE_NAME, LevelName(*def) + " plays in " + city + ", which has no building");
    } else if (!HasBuilding(tables.buildings, 1, def->city)) {
      Add(problems, Severity::WARNING, Buildings::TABLE_NAME, city + " has no building of size 1 to fill a single slot before a junction");
    }
    // Both distances must be above 0 for the level to count as placing obstacles; with 0 and 50 an
    // empty obstacle table is accepted.
    if (def->minDistanceBetweenObstacles > 0 && def->maxDistanceBetweenObstacles > 0 && tables.obstacles.Defs.empty()) {
      Add(problems, Severity::ERROR, Obstacles::TABLE_NAME, LevelName(*def) + " places obstacles, but there is no enabled obstacle");
    }
    if (def->coinsDistance > 0 && !tables.placeables.Get(0)) {
      Add(problems, Severity::ERROR, Placeables::TABLE_NAME, LevelName(*def) + " places reward coins, but there is no placeable 0 (the coin)");
    }
  }
  CheckMapping(tables.levels, problems);
}

void CheckEconomy(TableSet& tables, std::vector<TableProblem>& problems) {
  if (!tables.cars.GetCarDef(CAR_DEFAULT)) {
    Add(problems, Severity::ERROR, PlayerCars::TABLE_NAME, "no enabled car with id " + std::to_string(CAR_DEFAULT) + ", the car every player owns");
  }
  std::set<int> carIds;
  for (const auto& def : tables.cars.Defs) {
    if (!carIds.insert(def->id).second) {
      Add(problems, Severity::WARNING, PlayerCars::TABLE_NAME, "car id " + std::to_string(def->id) + " is used twice");
    }
  }
  // 20 cars leave 20 % 9 = 2 over and bring the warning; 18 pass, and so does an empty table,
  // since 0 % 9 is 0.
  if (tables.cars.Defs.size() % SHOP_PAGE != 0) {
    Add(problems, Severity::WARNING, PlayerCars::TABLE_NAME,
        std::to_string(tables.cars.Defs.size()) + " cars do not fill whole shop pages of nine; the buy button cannot buy on the last page");
  }
  if (!tables.prices.GetCarPriceDef(1)) {
    Add(problems, Severity::ERROR, Prices::TABLE_NAME, "no price for a player who owns one car (add a row with ID 0)");
  }
  // Starts at 1 so that each row has one before it; tables of no or one row skip the loop. Only
  // neighbours are compared and equal prices pass: 300, 100, 200 gives one warning, for the 100.
  for (size_t i = 1; i < tables.prices.Defs.size(); ++i) {
    if (tables.prices.Defs[i]->price < tables.prices.Defs[i - 1]->price) {
      Add(problems, Severity::WARNING, Prices::TABLE_NAME,
          "the price from " + std::to_string(tables.prices.Defs[i]->id) + " cars owned is lower than the one before");
    }
  }
  if (!tables.adRewards.GetAdRewardDef(0)) {
    Add(problems, Severity::WARNING, AdRewards::TABLE_NAME, "no row with ADS_WATCHED 0: the first advertisement pays nothing");
  }
}

}  // namespace

void TableSetCheck::Check(TableSet& tables, std::vector<TableProblem>& problems) {
  CheckLevels(tables, problems);
  CheckEconomy(tables, problems);
}

std::vector<TableProblem> TableSetCheck::Errors(TableSet& tables) {
  std::vector<TableProblem> all;
  Check(tables, all);
  std::vector<TableProblem> errors;
  for (TableProblem& problem : all) {
    // The full list is local and discarded on return, so its entries can be moved out; their order
    // is kept. An empty result can still mean that there were warnings.
    if (problem.severity == Severity::ERROR) errors.push_back(std::move(problem));
  }
  return errors;
}
