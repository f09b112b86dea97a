/*
 * Checks a folder of tables one by one, then against each other, and prints what it finds. Run
 * calls Check, which reads, lints and parses each table and gathers the findings in one list. A
 * table that is missing, empty, fails to parse or has a lint error goes into a set of failed
 * names. CheckTogether runs only when that set is empty, after InitAll. It calls CheckMapping for
 * the level rules, which asks Levels for definitions and judges the answers by the log entries a
 * LogCollector catches.
 */
#include "tools/CheckCommand.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "data/TableSchema.h"
#include "data/TableSet.h"
#include "tools/LogCollector.h"
#include "tools/TableLint.h"

namespace {

constexpr int CAR_DEFAULT = 3;
constexpr int SHOP_PAGE = 9;

void Add(std::vector<Problem>& problems, Problem::Severity severity, std::string_view table, std::string message) {
  problems.push_back({severity, std::string(table), 0, "", std::move(message)});
}

std::string LevelName(const LevelDef& def) { return "level definition " + std::to_string(def.id); }

// Walks the mapping rules for a level number, the way Levels::Get logs them, and says what went
// wrong, if anything.
std::string MappingProblem(Levels& levels, LogCollector& log, int level) {
  // The caller passes the same collector for each level, so entries left from the previous one
  // would be taken for this level's.
  log.Clear();
  auto def = levels.Get(level);
  int resolved = -1;
  bool resolvedLine = false;
  // Conditions log a result of True or False, so an "Evaluate: " line with another ending is the
  // resolve, and its id follows the last " = ": "Evaluate: 1 + 1 = 2" gives 2. An exception entry
  // ends the walk at once, whatever was resolved before it.
  for (const auto& entry : log.Entries()) {
    if (entry.level == engine::LogLevel::EXCEPTION) return "a rule fails: " + entry.message;
    if (entry.message.rfind("Evaluate: ", 0) == 0 && !entry.message.ends_with(" = True") &&
        !entry.message.ends_with(" = False")) {
      resolvedLine = true;
      resolved = std::stoi(entry.message.substr(entry.message.rfind(" = ") + 3));
    }
  }
  if (!resolvedLine) return "no rule holds, so a random definition plays";
  // Get can return a definition drawn at random, so a non-null def proves nothing by itself: its
  // id must be the resolved one, and GetById must find that id.
  if (!def || def->id != resolved || !levels.GetById(resolved)) {
    return "the rules give id " + std::to_string(resolved) + ", which has no definition, so a random one plays";
  }
  return {};
}

void CheckMapping(Levels& levels, std::vector<Problem>& problems) {
  // CheckTogether has already reported an empty level table, so nothing is added here.
  if (levels.Defs.empty()) return;
  if (levels.LevelMaps.empty()) {
    Add(problems, Problem::Severity::WARNING, Levels::TABLE_NAME,
        "no mapping rules (CONDITION, RESOLVE): every level plays a random definition");
    return;
  }
  // Must outlive the loop, because MappingProblem sees only what this collector catches while Get
  // runs.
  LogCollector log;
  std::vector<int> numbers;
  // With the five larger numbers below this makes 1005 probes: a sample, so levels between the
  // larger ones stay untested.
  for (int level = 1; level <= 1000; ++level) numbers.push_back(level);
  for (int level : {5000, 10000, 100000, 1000000, 16777216}) numbers.push_back(level);
  int failures = 0;
  for (int level : numbers) {
    std::string problem = MappingProblem(levels, log, level);
    if (problem.empty()) continue;
    // Counting goes on after the fifth failure though printing stops: 12 failures give five lines
    // and "... and 7 more".
    if (++failures <= 5) Add(problems, Problem::Severity::ERROR, Levels::TABLE_NAME, "level " + std::to_string(level) + ": " + problem);
  }
  if (failures > 5) {
    Add(problems, Problem::Severity::ERROR, Levels::TABLE_NAME,
        "... and " + std::to_string(failures - 5) + " more level numbers map badly");
  }
}

}  // namespace

void CheckCommand::CheckTogether(TableSet& tables, std::vector<Problem>& problems) {
  using S = Problem::Severity;
  if (tables.levels.Defs.empty()) Add(problems, S::ERROR, Levels::TABLE_NAME, "no enabled level definition");
  if (tables.roads.Defs.empty()) Add(problems, S::ERROR, Roads::TABLE_NAME, "no enabled road piece");

  std::set<int> levelIds;
  for (const auto& def : tables.levels.Defs) {
    // The first row with an id is inserted and passes; each later row with it gets the warning.
    if (!levelIds.insert(def->id).second) {
      Add(problems, S::WARNING, Levels::TABLE_NAME, "id " + std::to_string(def->id) + " is used twice; lookups find the first");
    }
    const std::string city(CityDef::CityTypeName(def->city));
    auto cityDef = tables.cities.Get(def->city);
    if (!cityDef) {
      Add(problems, S::ERROR, Cities::TABLE_NAME, LevelName(*def) + " plays in " + city + ", which has no enabled row");
    } else if (cityDef->scene.empty()) {
      Add(problems, S::ERROR, Cities::TABLE_NAME, city + " has no SCENE");
    }
    if (def->trafficSpacing >= 1 && !tables.trafficCars.GetRandomFromCity(def->city)) {
      Add(problems, S::ERROR, TrafficCars::TABLE_NAME, LevelName(*def) + " has traffic, but no traffic car drives in " + city);
    }
    // The size 1 search runs only after the -1 search found a building, so a city without
    // buildings gets the error alone and not the warning too.
    if (!tables.buildings.GetRandomBySizeFromCity(-1, def->city)) {
      Add(problems, S::ERROR, Buildings::TABLE_NAME, LevelName(*def) + " plays in " + city + ", which has no building");
    } else if (!tables.buildings.GetRandomBySizeFromCity(1, def->city)) {
      Add(problems, S::WARNING, Buildings::TABLE_NAME, city + " has no building of size 1 to fill a single slot before a junction");
    }
    // Both distances must be above 0 before an obstacle is required; a minimum of 5 with a maximum
    // of 0 passes with an empty table.
    if (def->minDistanceBetweenObstacles > 0 && def->maxDistanceBetweenObstacles > 0 && tables.obstacles.Defs.empty()) {
      Add(problems, S::ERROR, Obstacles::TABLE_NAME, LevelName(*def) + " places obstacles, but there is no enabled obstacle");
    }
    if (def->coinsDistance > 0 && !tables.placeables.Get(0)) {
      Add(problems, S::ERROR, Placeables::TABLE_NAME, LevelName(*def) + " places reward coins, but there is no placeable 0 (the coin)");
    }
  }
  CheckMapping(tables.levels, problems);

  if (!tables.cars.GetCarDef(CAR_DEFAULT)) {
    Add(problems, S::ERROR, PlayerCars::TABLE_NAME, "no enabled car with id " + std::to_string(CAR_DEFAULT) + ", the car every player owns");
  }
  std::set<int> carIds;
  for (const auto& def : tables.cars.Defs) {
    if (!carIds.insert(def->id).second) {
      Add(problems, S::WARNING, PlayerCars::TABLE_NAME, "car id " + std::to_string(def->id) + " is used twice");
    }
  }
  // 18 cars pass, 20 leave a remainder of 2 and are reported. An empty table also passes, since 0
  // % 9 is 0.
  if (tables.cars.Defs.size() % SHOP_PAGE != 0) {
    Add(problems, S::WARNING, PlayerCars::TABLE_NAME,
        std::to_string(tables.cars.Defs.size()) + " cars do not fill whole shop pages of nine; the buy button cannot buy on the last page");
  }
  if (!tables.prices.GetCarPriceDef(1)) {
    Add(problems, S::ERROR, Prices::TABLE_NAME, "no price for a player who owns one car (add a row with ID 0)");
  }
  // Compares neighbours in the order of Defs: prices 100, 300, 200 flag the third row only, and
  // equal prices pass.
  for (size_t i = 1; i < tables.prices.Defs.size(); ++i) {
    if (tables.prices.Defs[i]->price < tables.prices.Defs[i - 1]->price) {
      Add(problems, S::WARNING, Prices::TABLE_NAME,
          "the price from " + std::to_string(tables.prices.Defs[i]->id) + " cars owned is lower than the one before");
    }
  }
  if (!tables.adRewards.GetAdRewardDef(0)) {
    Add(problems, S::WARNING, AdRewards::TABLE_NAME, "no row with ADS_WATCHED 0: the first advertisement pays nothing");
  }
}

std::vector<Problem> CheckCommand::Check(const TableFolder& folder) {
  std::vector<Problem> problems;
  TableSet tables;
  std::set<std::string_view> failed;
  // Lives until Check returns, so parsing, InitAll and the cross-table checks all stay off the
  // console.
  LogCollector log;
  for (std::string_view name : TableSet::TABLE_NAMES) {
    auto text = folder.Read(name);
    if (!text) {
      problems.push_back({Problem::Severity::ERROR, std::string(name), 0, "", "file is missing: " + folder.PathOf(name).string()});
      failed.insert(name);
      continue;
    }
    if (text->empty()) {
      problems.push_back({Problem::Severity::ERROR, std::string(name), 0, "", "file is empty"});
      failed.insert(name);
      continue;
    }
    std::vector<Problem> lint;
    TableLint::Lint(*TableSchema::For(name), *text, lint);
    // Marks where this table's findings start. Lint findings are inserted here after the parse,
    // ahead of a parse error: with 4 earlier problems and 2 from lint, the parse error ends up at
    // index 6.
    const size_t before = problems.size();
    try {
      tables.ParseTable(name, *text);
    } catch (const TableError& error) {
      failed.insert(name);
      Problem problem{Problem::Severity::ERROR, std::string(name), error.Line(), error.Column(), error.Message()};
      // A parse error that lint already reported as an error is dropped. Table and column must
      // agree, and then either the line or the message; a lint warning at the same place doesn't
      // count.
      const bool known = std::any_of(lint.begin(), lint.end(), [&](const Problem& p) {
        return p.severity == Problem::Severity::ERROR && p.table == problem.table && p.column == problem.column &&
               (p.line == problem.line || p.message == problem.message);
      });
      if (!known) problems.push_back(problem);
    } catch (const std::exception& error) {
      failed.insert(name);
      problems.push_back({Problem::Severity::ERROR, std::string(name), 0, "", error.what()});
    }
    problems.insert(problems.begin() + static_cast<long>(before), lint.begin(), lint.end());
    // Lint errors count as failure even when the parse succeeded; warnings alone still let
    // CheckTogether run.
    if (std::any_of(lint.begin(), lint.end(), [](const Problem& p) { return p.severity == Problem::Severity::ERROR; })) {
      failed.insert(name);
    }
  }
  tables.InitAll();
  // Cross-table checks on half-read tables would only repeat the errors above.
  if (failed.empty()) CheckTogether(tables, problems);
  return problems;
}

int CheckCommand::Run(const TableFolder& folder, std::ostream& out) {
  if (!folder.Exists()) {
    out << "gapdrive-tables: no such folder: " << folder.Path().string() << "\n";
    return 1;
  }
  const auto problems = Check(folder);
  int errors = 0, warnings = 0;
  for (const auto& problem : problems) {
    out << problem.Format() << "\n";
    (problem.severity == Problem::Severity::ERROR ? errors : warnings)++;
  }
  out << folder.Path().string() << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
      << (warnings == 1 ? " warning" : " warnings") << "\n";
  // Warnings don't affect the exit code, so a folder with warnings only returns 0.
  return errors > 0 ? 1 : 0;
}
