#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelDef.h"

namespace Ravelin::Interpreter {
class Engine;
class Expression;
class Variable;
}  // namespace Ravelin::Interpreter

/// Registry of the table "LevelsCONTROL": the level definitions and the mapping rules that send
/// every level number (1, 2, ... without end) to one of them.
class Levels {
 public:
  static constexpr std::string_view TABLE_NAME = "LevelsCONTROL";

  /// One mapping rule: when `condition` holds for LEVEL, play the definition whose id `resolve`
  /// yields.
  class LevelMap {
   public:
    /// A rule of the two parsed formulas (both required); their LEVEL variables are found once
    /// here, so that a lookup sets them without searching or allocating.
    LevelMap(std::shared_ptr<Ravelin::Interpreter::Expression> condition,
             std::shared_ptr<Ravelin::Interpreter::Expression> resolve);

    std::shared_ptr<Ravelin::Interpreter::Expression> condition;
    std::shared_ptr<Ravelin::Interpreter::Expression> resolve;
    /// The formulas' LEVEL variables, null where a formula has none.
    std::shared_ptr<Ravelin::Interpreter::Variable> conditionLevel;
    std::shared_ptr<Ravelin::Interpreter::Variable> resolveLevel;
  };

  /// The enabled rows with a non-negative id, in table order.
  TSVParser::List<const LevelDef> Defs;
  /// The mapping rules, in table order.
  std::vector<LevelMap> LevelMaps;

  /// The interpreter that parses every rule, created on first use.
  static Ravelin::Interpreter::Engine& Engine();

  /// Replaces the definitions and rules with those of `text` (both or neither). Empty text:
  /// warning "#Levels# No data", false, everything kept. Otherwise logs "#Levels# Parsed N items"
  /// and returns true. Throws TableError for a table that cannot be read, including a rule that
  /// does not parse; the previous definitions and rules then stay.
  bool Parse(std::string_view text);

  /// Number of definitions.
  int NumberOfLevels() const { return static_cast<int>(Defs.size()); }

  /// The definition for level number `level` (below 1 counts as 1): the first rule whose
  /// condition holds names it. Logs "Evaluate: <formula> = <value>" for every formula it
  /// evaluates. With no rule holding, an id that has no definition, or a rule failing (logged
  /// as an exception), a definition chosen at random. Null only when there are no definitions.
  /// Rules are evaluated under the invariant culture, so every device maps alike. Not
  /// re-entrant.
  std::shared_ptr<const LevelDef> Get(int level);

  /// What the rules say for level number `level` (below 1 counts as 1), read the way Get reads
  /// them but without logging and without the random fallback: whether a rule holds, the id it
  /// gives, and the rule's error when one fails. For checks of a table, not for play.
  struct RuleOutcome {
    bool ruleHolds = false;
    int id = -1;
    std::string error;
  };
  RuleOutcome Resolve(int level);

  /// The first definition with `id`, or null.
  std::shared_ptr<const LevelDef> GetById(int id) const;

  /// The rule step of the row parser: when the header has CONDITION and RESOLVE, both cells are
  /// non-empty and `payload` is a std::vector<LevelMap>, parses both formulas (invariant
  /// culture) and appends the rule. A formula that does not parse throws TableError naming its
  /// column.
  static void ParseRule(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict, void* payload);

 private:
  std::shared_ptr<const LevelDef> GetRandomDef() const;
  void IndexIds();

  /// Ids below this are looked up through `firstWithId` rather than by a walk of Defs.
  static constexpr int INDEXED_IDS = 4096;
  static constexpr uint32_t NO_DEF = ~0u;
  /// Position in Defs of the first definition of each small id, as Parse left Defs; used only
  /// while Defs still holds what was indexed.
  std::vector<uint32_t> firstWithId;
  const void* indexedDefs = nullptr;
  size_t indexedCount = 0;
};
