/*
 * Turns the level table into rows plus an ordered list of formula rules, then maps a level number
 * to a row by evaluating those rules. While a table is parsed, ParseRule collects the rules
 * through the payload pointer, and Parse then swaps in rows and rules together and rebuilds the id
 * index. Get and Resolve walk the rules in the same way, but Get ends in a definition and Resolve
 * reports the bare outcome. Both write the level into variables held by the stored formulas, so
 * evaluations on one registry must not overlap.
 */
#include "data/Levels.h"

#include <exception>
#include <string>
#include <utility>

#include "data/TableError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Culture.h"
#include "interpreter/Engine.h"
#include "interpreter/Expression.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"
#include "interpreter/Variable.h"

namespace Interp = Ravelin::Interpreter;

namespace {

// Gives null when the formula has no variable LEVEL, as with a constant; SetLevel then does
// nothing and the formula evaluates unchanged.
std::shared_ptr<Interp::Variable> LevelVariable(Interp::Expression& expression) {
  const auto& variables = expression.Variables();
  auto it = variables.find("LEVEL");
  return it != variables.end() ? it->second : nullptr;
}

void SetLevel(Interp::Variable* variable, int level) {
  if (variable) variable->SetNumber(engine::Decimal(level));
}

std::shared_ptr<Interp::Expression> ParseFormula(std::string_view column, std::string_view text) {
  try {
    return Levels::Engine().Parse(text);
  } catch (const std::exception& error) {
    throw TableError("", 0, std::string(column),
                     "formula '" + std::string(text) + "' does not parse: " + std::string(error.what()));
  }
}

}  // namespace

// The parameters share the members' names and are already moved from, so the variables are looked
// up through this->. This relies on both formulas being declared before the two level variables in
// the class.
Levels::LevelMap::LevelMap(std::shared_ptr<Interp::Expression> condition, std::shared_ptr<Interp::Expression> resolve)
    : condition(std::move(condition)),
      resolve(std::move(resolve)),
      conditionLevel(LevelVariable(*this->condition)),
      resolveLevel(LevelVariable(*this->resolve)) {}

Interp::Engine& Levels::Engine() {
  static Interp::Engine engine;
  return engine;
}

bool Levels::Parse(std::string_view text) {
  if (text.empty()) {
    engine::Log::Warning("#Levels# No data");
    return false;
  }
  // Filled as locals so that a TableError leaves the old rows and rules in place, still matching
  // each other.
  TSVParser::List<const LevelDef> defs;
  std::vector<LevelMap> maps;
  if (TSVParser::Parse<const LevelDef>(text, defs, &LevelDef::Parse, &maps, TABLE_NAME)) {
    Defs = std::move(defs);
    LevelMaps = std::move(maps);
    IndexIds();
  }
  engine::Log::Info("#Levels# Parsed " + std::to_string(Defs.size()) + " items");
  return true;
}

void Levels::ParseRule(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict, void* payload) {
  if (payload == nullptr) return;
  if (!TSVParser::HasColumn(headerDict, "CONDITION") || !TSVParser::HasColumn(headerDict, "RESOLVE")) return;
  const TSVParser::Cell& condition = TSVParser::Column(line, headerDict, "CONDITION");
  const TSVParser::Cell& resolve = TSVParser::Column(line, headerDict, "RESOLVE");
  // A row without a complete rule adds none, but this does not reject the row itself.
  if (Morvane::Utils::CellConversion::IsEmpty(condition) || Morvane::Utils::CellConversion::IsEmpty(resolve)) return;
  // Rules are written with '.' decimals; a device set to a comma-decimal language must read
  // them the same way.
  engine::CultureScope invariant(engine::Culture::Invariant());
  auto conditionFormula = ParseFormula("CONDITION", *condition);
  auto resolveFormula = ParseFormula("RESOLVE", *resolve);
  // Both formulas have parsed by now, so a bad one never leaves half a rule. The payload must
  // point to a vector of LevelMap, as the cast is unchecked.
  static_cast<std::vector<LevelMap>*>(payload)->emplace_back(std::move(conditionFormula), std::move(resolveFormula));
}

std::shared_ptr<const LevelDef> Levels::Get(int level) {
  if (Defs.empty()) return nullptr;
  if (level < 1) level = 1;
  // Same mapping on every device, whatever its regional settings.
  engine::CultureScope invariant(engine::Culture::Invariant());
  // The log text is only built when someone reads the log.
  const bool logged = engine::Log::IsEnabled();
  try {
    for (LevelMap& map : LevelMaps) {
      SetLevel(map.conditionLevel.get(), level);
      const bool holds = map.condition->ExecuteBoolean();
      if (logged) engine::Log::Info("Evaluate: " + map.condition->Source() + " = " + (holds ? "True" : "False"));
      if (!holds) continue;
      SetLevel(map.resolveLevel.get(), level);
      const int id = Interp::WithPlatformErrors([&] { return map.resolve->ExecuteNumber().ToInt32(); });
      if (logged) engine::Log::Info("Evaluate: " + map.resolve->Source() + " = " + std::to_string(id));
      // The first rule that holds decides: if its id has no row, a random row is taken and later
      // rules are not tried.
      if (auto def = GetById(id)) return def;
      return GetRandomDef();
    }
  } catch (const std::exception& error) {
    // A formula that fails also ends the search, and the level gets a random row.
    engine::Log::Exception(error);
  }
  return GetRandomDef();
}

void Levels::IndexIds() {
  firstWithId.clear();
  for (size_t i = 0; i < Defs.size(); ++i) {
    const int id = Defs[i]->id;
    if (id < 0 || id >= INDEXED_IDS) continue;
    if (firstWithId.size() <= static_cast<size_t>(id)) firstWithId.resize(static_cast<size_t>(id) + 1, NO_DEF);
    // The first row keeps a duplicate id, matching the scan in GetById. Ids 3, 0, 3 give positions
    // 1, NO_DEF, NO_DEF, 0, provided they are below INDEXED_IDS.
    if (firstWithId[static_cast<size_t>(id)] == NO_DEF) firstWithId[static_cast<size_t>(id)] = static_cast<uint32_t>(i);
  }
  // Remembered so that GetById can notice when Defs was replaced or resized after indexing.
  indexedDefs = Defs.data();
  indexedCount = Defs.size();
}

Levels::RuleOutcome Levels::Resolve(int level) {
  RuleOutcome outcome;
  if (level < 1) level = 1;
  engine::CultureScope invariant(engine::Culture::Invariant());
  try {
    for (LevelMap& map : LevelMaps) {
      SetLevel(map.conditionLevel.get(), level);
      if (!map.condition->ExecuteBoolean()) continue;
      SetLevel(map.resolveLevel.get(), level);
      // Set before the resolve formula runs, so a failure there is reported as a rule that holds
      // together with an error.
      outcome.ruleHolds = true;
      outcome.id = Interp::WithPlatformErrors([&] { return map.resolve->ExecuteNumber().ToInt32(); });
      return outcome;
    }
  } catch (const std::exception& error) {
    outcome.error = error.what();
  }
  return outcome;
}

std::shared_ptr<const LevelDef> Levels::GetById(int id) const {
  if (indexedDefs == Defs.data() && indexedCount == Defs.size() && id >= 0 && id < INDEXED_IDS) {
    // A current index covers every id in this range, so an id past its end belongs to no row and
    // needs no scan.
    if (static_cast<size_t>(id) >= firstWithId.size()) return nullptr;
    const uint32_t position = firstWithId[static_cast<size_t>(id)];
    return position == NO_DEF ? nullptr : Defs[position];
  }
  for (const auto& def : Defs) {
    if (def->id == id) return def;
  }
  return nullptr;
}

std::shared_ptr<const LevelDef> Levels::GetRandomDef() const {
  if (Defs.empty()) return nullptr;
  return Defs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Defs.size())))];
}
