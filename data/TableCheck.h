#pragma once
// The whole check of ten table texts, as a designer's tool and the running game both make it:
// every cell linted against its table's schema, every table parsed the way the game parses it,
// and the parsed set checked as a whole (TableSetCheck). Nothing is taken from a table that has
// an error, and the cross-table checks run only when every table read cleanly.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableProblem.h"

class TableSet;

class TableCheck {
 public:
  /// The text of a table by name; nothing when it is missing or unreadable.
  using TextSource = std::function<std::optional<std::string>(std::string_view tableName)>;
  /// Where a table comes from, for the message of a missing one ("file is missing: WHERE").
  using PlaceOf = std::function<std::string(std::string_view tableName)>;

  /// Reads every table of TableSet::TABLE_NAMES from `source`, parses it into `tables` and
  /// returns every problem found, errors and warnings, in table order. Parsing logs as the
  /// game's loading does; callers that want quiet collect the log.
  static std::vector<TableProblem> Check(const TextSource& source, const PlaceOf& placeOf, TableSet& tables);
  /// True when `problems` holds an error.
  static bool HasError(const std::vector<TableProblem>& problems);
};
