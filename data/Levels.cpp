#include "data/Levels.h"

#include <exception>
#include <string>

#include "data/TableError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Culture.h"
#include "interpreter/Boolean.h"
#include "interpreter/Engine.h"
#include "interpreter/Expression.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Number.h"

namespace Interp = Ravelin::Interpreter;

namespace {

void SetLevel(Interp::Expression& expression, int level) {
  const auto& variables = expression.Variables();
  auto it = variables.find("LEVEL");
  if (it != variables.end()) it->second->SetValue(Interp::Number::FromInt32(level));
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

Interp::Engine& Levels::Engine() {
  static Interp::Engine engine;
  return engine;
}

bool Levels::Parse(std::string_view text) {
  if (text.empty()) {
    engine::Log::Warning("#Levels# No data");
    return false;
  }
  TSVParser::List<const LevelDef> defs;
  std::vector<LevelMap> maps;
  if (TSVParser::Parse<const LevelDef>(text, defs, &LevelDef::Parse, &maps, TABLE_NAME)) {
    Defs = std::move(defs);
    LevelMaps = std::move(maps);
  }
  engine::Log::Info("#Levels# Parsed " + std::to_string(Defs.size()) + " items");
  return true;
}

void Levels::ParseRule(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict, void* payload) {
  if (payload == nullptr) return;
  if (!TSVParser::HasColumn(headerDict, "CONDITION") || !TSVParser::HasColumn(headerDict, "RESOLVE")) return;
  const TSVParser::Cell& condition = TSVParser::Column(line, headerDict, "CONDITION");
  const TSVParser::Cell& resolve = TSVParser::Column(line, headerDict, "RESOLVE");
  if (Morvane::Utils::CellConversion::IsEmpty(condition) || Morvane::Utils::CellConversion::IsEmpty(resolve)) return;
  // Rules are written with '.' decimals; a device set to a comma-decimal language must read
  // them the same way.
  engine::CultureScope invariant(engine::Culture::Invariant());
  LevelMap map;
  map.condition = ParseFormula("CONDITION", *condition);
  map.resolve = ParseFormula("RESOLVE", *resolve);
  static_cast<std::vector<LevelMap>*>(payload)->push_back(std::move(map));
}

std::shared_ptr<const LevelDef> Levels::Get(int level) {
  if (Defs.empty()) return nullptr;
  if (level < 1) level = 1;
  // Same mapping on every device, whatever its regional settings.
  engine::CultureScope invariant(engine::Culture::Invariant());
  try {
    for (LevelMap& map : LevelMaps) {
      SetLevel(*map.condition, level);
      const bool holds = map.condition->Execute<Interp::Boolean>()->Value();
      engine::Log::Info("Evaluate: " + map.condition->Source() + " = " + (holds ? "True" : "False"));
      if (!holds) continue;
      SetLevel(*map.resolve, level);
      const int id = map.resolve->Execute<Interp::Number>()->ToInt32();
      engine::Log::Info("Evaluate: " + map.resolve->Source() + " = " + std::to_string(id));
      if (auto def = GetById(id)) return def;
      return GetRandomDef();
    }
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  }
  return GetRandomDef();
}

Levels::RuleOutcome Levels::Resolve(int level) {
  RuleOutcome outcome;
  if (level < 1) level = 1;
  engine::CultureScope invariant(engine::Culture::Invariant());
  try {
    for (LevelMap& map : LevelMaps) {
      SetLevel(*map.condition, level);
      if (!map.condition->Execute<Interp::Boolean>()->Value()) continue;
      SetLevel(*map.resolve, level);
      outcome.ruleHolds = true;
      outcome.id = map.resolve->Execute<Interp::Number>()->ToInt32();
      return outcome;
    }
  } catch (const std::exception& error) {
    outcome.error = error.what();
  }
  return outcome;
}

std::shared_ptr<const LevelDef> Levels::GetById(int id) const {
  for (const auto& def : Defs) {
    if (def->id == id) return def;
  }
  return nullptr;
}

std::shared_ptr<const LevelDef> Levels::GetRandomDef() const {
  if (Defs.empty()) return nullptr;
  return Defs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Defs.size())))];
}
