/*
 * Checks a table in two stages: first the header, then each data row that passes the schema's row
 * filter. A row's cells are checked one by one by column kind, and rows of the levels and cities
 * tables then get checks that need their own rules. Findings go through a shared Context that
 * stamps them with the current line, so Lint must set that line before it calls a helper. Header
 * errors do not end the run, which is why the helpers test for a column before they read it.
 */
#include "data/TableLint.h"

#include <set>
#include <string>

#include "data/CellConversion.h"
#include "data/Cities.h"
#include "data/CityDef.h"
#include "data/LevelSceneNames.h"
#include "data/Levels.h"
#include "data/TSVParser.h"
#include "engine/platform/Culture.h"
#include "interpreter/Engine.h"

using Morvane::Utils::CellConversion;

namespace {

struct Context {
  const TableSchema& schema;
  std::vector<TableProblem>& problems;
  // Stays 0, meaning no particular line, until Lint reaches the header.
  int line = 0;

  void Report(TableProblem::Severity severity, std::string_view column, std::string message) {
    problems.push_back({severity, std::string(schema.table), line, std::string(column), std::move(message)});
  }
  void Error(std::string_view column, std::string message) { Report(TableProblem::Severity::ERROR, column, std::move(message)); }
  void Warning(std::string_view column, std::string message) {
    Report(TableProblem::Severity::WARNING, column, std::move(message));
  }
};

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

bool IsBoolText(std::string_view text) {
  std::string lower(text);
  // Folds only A to Z, so the result does not depend on the locale.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "true" || lower == "false";
}

bool IsInt32(std::string_view text) {
  // The parsed value is held against the 32-bit limits as well, so 3000000000 is refused even
  // though it is a whole number.
  auto value = CellConversion::ParseInt(text);
  return value && *value >= INT32_MIN && *value <= INT32_MAX;
}

void LintCell(Context& context, const ColumnSpec& column, const TSVParser::Cell& cell) {
  // The cases below dereference the cell only when this is false or after their own test for an
  // absent cell.
  const bool empty = CellConversion::IsEmpty(cell);
  switch (column.kind) {
    case ColumnKind::BOOL:
      if (!empty && !IsBoolText(*cell)) context.Warning(column.key, Quote(*cell) + " is not TRUE or FALSE; it reads as false");
      break;
    case ColumnKind::INT:
      if (!empty && !IsInt32(*cell)) {
        context.Warning(column.key, Quote(*cell) + " is not a whole number; the game uses the default");
      }
      break;
    case ColumnKind::FLOAT:
      if (!empty && !CellConversion::ParseFloat(*cell)) {
        context.Warning(column.key, Quote(*cell) + " is not a number with '.' decimals; the game uses the default");
      }
      break;
    case ColumnKind::CITY: {
      // Only the success of the conversion matters here; the converted city is not used.
      CityDef::CityType city;
      if (empty) {
        context.Warning(column.key, "no city given; the game uses CITY");
      } else if (!CellConversion::TryParseEnum(*cell, city)) {
        context.Warning(column.key, Quote(*cell) + " is not a city (CITY, CITY2, CITY3, CITY4); the game uses CITY");
      }
      break;
    }
    case ColumnKind::CITY_LIST: {
      if (!cell) {
        context.Error(column.key, "the row has no cell here; the game cannot load the table");
        break;
      }
      // Counts the usable names, so that one bad name among good ones gives a single warning. A
      // cell without any good name gets the warning below as well, because the row then serves no
      // city.
      int valid = 0;
      for (std::string_view part : CellConversion::Split(*cell, ',')) {
        CityDef::CityType city;
        if (CellConversion::TryParseEnum(part, city)) {
          ++valid;
        } else {
          context.Warning(column.key, Quote(part) + " is not a city (CITY, CITY2, CITY3, CITY4); it is ignored");
        }
      }
      if (valid == 0) context.Warning(column.key, "no valid city: the row is never drawn for a city");
      break;
    }
    case ColumnKind::TEXT:
      if (empty) context.Warning(column.key, "empty");
      break;
    case ColumnKind::FLOAT_PAIR: {
      if (!cell) {
        context.Error(column.key, "the row has no cell here; expected two numbers 'a,b'");
        break;
      }
      auto parts = CellConversion::Split(*cell, ',');
      if (parts.size() < 2) {
        context.Error(column.key, Quote(*cell) + " has no comma; expected two numbers 'a,b'");
        break;
      }
      // Only the first two parts are looked at, and an empty one is accepted silently: "1,x,3"
      // gives one warning, for "x".
      for (size_t i = 0; i < 2; ++i) {
        if (!parts[i].empty() && !CellConversion::ParseFloat(parts[i])) {
          context.Warning(column.key, Quote(parts[i]) + " is not a number; the game uses the default");
        }
      }
      break;
    }
    case ColumnKind::INT_RANGE: {
      if (!cell) {
        context.Error(column.key, "the row has no cell here; expected 'min-max' or one number");
        break;
      }
      // "3-7" gives two parts that must both be whole numbers, while "5" gives one part and is
      // tested as a whole. A leading minus is a separator too, so "-5" is treated as a range whose
      // first part is empty. Parts after the second are not examined.
      auto parts = CellConversion::Split(*cell, '-');
      bool ok = parts.size() >= 2 ? IsInt32(parts[0]) && IsInt32(parts[1]) : IsInt32(*cell);
      if (!ok) {
        context.Error(column.key, Quote(*cell) + " is not a whole number or a range 'min-max' of whole numbers");
      } else if (parts.size() >= 2 && *CellConversion::ParseInt(parts[0]) > *CellConversion::ParseInt(parts[1])) {
        // Both parts are known to parse at this point, so they could be dereferenced for the
        // comparison. "7-3" ends up here, while equal bounds such as "3-3" pass.
        context.Warning(column.key, Quote(*cell) + ": the minimum is above the maximum");
      }
      break;
    }
    case ColumnKind::FORMULA:
      break;  // checked in pairs, see LintRule
  }
}

void LintRule(Context& context, const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict) {
  // Column throws for a key the header lacks, so both are tested first. A header with only one of
  // the pair has already been reported once by Lint, not again for each row.
  if (!TSVParser::HasColumn(headerDict, "CONDITION") || !TSVParser::HasColumn(headerDict, "RESOLVE")) return;
  const auto& condition = TSVParser::Column(line, headerDict, "CONDITION");
  const auto& resolve = TSVParser::Column(line, headerDict, "RESOLVE");
  const bool hasCondition = !CellConversion::IsEmpty(condition);
  const bool hasResolve = !CellConversion::IsEmpty(resolve);
  if (hasCondition != hasResolve) {
    // The warning is placed on the empty cell of the two, the one that has to be filled in.
    context.Warning(hasCondition ? "RESOLVE" : "CONDITION",
                    "a rule needs both CONDITION and RESOLVE; this row gives no rule");
    return;
  }
  if (!hasCondition) return;
  // Holds the invariant culture until the function returns, so that the machine's regional
  // settings do not affect how the formulas are read.
  engine::CultureScope invariant(engine::Culture::Invariant());
  for (auto [key, cell] : {std::pair{"CONDITION", condition}, std::pair{"RESOLVE", resolve}}) {
    try {
      // The parse result is dropped, since only a thrown exception matters. Each formula has its
      // own try, so a bad CONDITION does not hide a bad RESOLVE.
      Levels::Engine().Parse(*cell);
    } catch (const std::exception& error) {
      context.Error(key, "formula " + Quote(*cell) + " does not parse: " + error.what());
    }
  }
}

void LintLevelRow(Context& context, const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict) {
  // Gives the cell's number, or the fallback when the column is missing or the conversion falls
  // back. The checks below thus compare values after defaulting: an empty MinSpeed with a MaxSpeed
  // of 15 is judged as 20 against 15 and reported as an error.
  auto value = [&](std::string_view key, float fallback) {
    return TSVParser::HasColumn(headerDict, key) ? CellConversion::ToFloat(TSVParser::Column(line, headerDict, key), fallback)
                                                 : fallback;
  };
  const float minSpeed = value("MinSpeed", 20), maxSpeed = value("MaxSpeed", 50);
  if (minSpeed >= maxSpeed) context.Error("MinSpeed", "MinSpeed must be below MaxSpeed");
  if (minSpeed <= 0) context.Error("MinSpeed", "MinSpeed must be above 0");
  // With the gate 39 units before the end, a length of 40 leaves it at unit 1, while a length of
  // 30 would put it at -9.
  if (value("LevelLength", 80) < 40) {
    context.Warning("LevelLength", "shorter than 40 road units: the finish gate is placed 39 units before the end");
  }
  // A spacing of 0 or less skips the speed check.
  if (value("TrafficSpacing", 40) > 0 && value("TrafficSpeed", 1.1f) <= 0) {
    context.Warning("TrafficSpeed", "traffic would stand still");
  }
  const float safeSpeed = value("SAFE_SPEED", 0.25f);
  if (safeSpeed < 0 || safeSpeed > 1) context.Warning("SAFE_SPEED", "expected a fraction from 0 to 1");
  const float threshold = value("SPEED_THRESHOLD", 0.9f);
  if (threshold <= 0 || threshold > 1) context.Warning("SPEED_THRESHOLD", "expected a fraction above 0, at most 1");
  if (value("COINS_LOOP", 100) <= 0) context.Warning("COINS_LOOP", "must be above 0 for the coin line to curve");
  if (value("COINS_DISTANCE", 2) <= 0) context.Error("COINS_DISTANCE", "must be above 0");
}

void LintCityRow(Context& context, const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict) {
  if (!TSVParser::HasColumn(headerDict, "SCENE")) return;
  const TSVParser::Cell& scene = TSVParser::Column(line, headerDict, "SCENE");
  // An empty scene is not an error here; only a name outside the known list is.
  if (CellConversion::IsEmpty(scene) || IsLevelSceneName(*scene)) return;
  std::string known;
  for (std::string_view name : LEVEL_SCENE_NAMES) known += (known.empty() ? "" : ", ") + std::string(name);
  context.Error("SCENE", Quote(*scene) + " is not a scene of the game (" + known +
                             "); its levels would never leave the loading screen");
}

bool RowCounts(const TableSchema& schema, const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict) {
  // Unlike Column, this returns an absent cell for a missing column, so the filters fall back to
  // their defaults and no exception ends the lint.
  auto cell = [&](std::string_view key) -> TSVParser::Cell {
    return TSVParser::HasColumn(headerDict, key) ? TSVParser::Column(line, headerDict, key) : TSVParser::Cell();
  };
  switch (schema.filter) {
    case RowFilter::ALL:
      return true;
    case RowFilter::ENABLED:
      return CellConversion::ToBool(cell("ENABLED"), false);
    case RowFilter::ENABLED_AND_ID:
      // The fallback of -1 fails the test, so an ID that cannot be read drops the row just as a
      // negative one does.
      return CellConversion::ToBool(cell("ENABLED"), false) && CellConversion::ToInt(cell("ID"), -1) >= 0;
    case RowFilter::ADS_WATCHED:
      return CellConversion::ToInt(cell("ADS_WATCHED"), -1) >= 0;
  }
  return true;
}

}  // namespace

void TableLint::Lint(const TableSchema& schema, std::string_view text, std::vector<TableProblem>& problems) {
  Context context{schema, problems};
  const auto lines = TSVParser::SplitLines(text);
  // A final line break counts towards the three: a notes line and a header line that both end in a
  // break pass here and lead to the warning about unused rows instead.
  if (lines.size() < 3) {
    context.Error("", "expected a notes line, a header line and data lines; the game ignores this table");
    return;
  }
  context.line = 2;
  TSVParser::HeaderDict headerDict;
  std::vector<std::string> header;
  for (std::string_view key : TSVParser::SplitCells(lines[1])) header.emplace_back(key);
  for (size_t i = 0; i < header.size(); ++i) {
    // Unnamed columns are skipped but still take up an index, so the header cells "A", "" and "B"
    // map A to 0 and B to 2.
    if (header[i].empty()) continue;
    // emplace keeps the first entry, so after a duplicate the later checks read the leftmost
    // column of that name.
    if (!headerDict.emplace(header[i], static_cast<int>(i)).second) {
      context.Error(header[i], "duplicate column key in the header");
    }
  }
  for (const ColumnSpec& column : schema.columns) {
    if (column.required && !TSVParser::HasColumn(headerDict, column.key)) {
      context.Error(column.key, "required column is missing from the header");
    }
  }
  if (TSVParser::HasColumn(headerDict, "CONDITION") != TSVParser::HasColumn(headerDict, "RESOLVE")) {
    context.Warning(TSVParser::HasColumn(headerDict, "CONDITION") ? "RESOLVE" : "CONDITION",
                    "the rule columns come in pairs; without both there are no mapping rules");
  }

  int rows = 0;
  TSVParser::Line cells;
  for (size_t i = 2; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    context.line = static_cast<int>(i) + 1;
    cells.clear();
    for (std::string_view cell : TSVParser::SplitCells(lines[i])) cells.emplace_back(cell);
    // Pads short rows with absent cells so that every index in `headerDict` exists in the row.
    // Longer rows keep their extra cells.
    if (cells.size() < header.size()) cells.resize(header.size());
    // Rows filtered out here are not checked at all, so a mistake in a disabled row is not
    // reported.
    if (!RowCounts(schema, cells, headerDict)) continue;
    ++rows;
    for (const ColumnSpec& column : schema.columns) {
      // A missing required column was reported once for the header, so its cells are passed over.
      if (TSVParser::HasColumn(headerDict, column.key)) LintCell(context, column, TSVParser::Column(cells, headerDict, column.key));
    }
    if (schema.table == Levels::TABLE_NAME) {
      LintRule(context, cells, headerDict);
      LintLevelRow(context, cells, headerDict);
    }
    if (schema.table == Cities::TABLE_NAME) LintCityRow(context, cells, headerDict);
  }
  if (rows == 0) {
    // Clears the number left by the last row, because this warning concerns the whole table.
    context.line = 0;
    context.Warning("", "no row of this table is used by the game");
  }
}
