#pragma once

#include <string_view>
#include <vector>

#include "data/TableSchema.h"
#include "data/TableProblem.h"

/// Reads a table cell by cell against its schema and reports everything a designer should fix:
/// header problems, cells the game would fail on (errors) and cells the game would silently
/// replace by a default (warnings). Unlike the game's parse it does not stop at the first error.
class TableLint {
 public:
  /// Appends the problems of `text`, the table `schema.table`, to `problems`.
  static void Lint(const TableSchema& schema, std::string_view text, std::vector<TableProblem>& problems);
};
