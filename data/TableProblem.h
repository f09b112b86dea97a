#pragma once

#include <string>
#include <string_view>

/// One finding of the table check: where (table, line, column) and what.
struct TableProblem {
  enum class Severity { WARNING, ERROR };

  Severity severity = Severity::ERROR;
  std::string table;
  /// 1-based text line; 0 when the problem is not tied to a line.
  int line = 0;
  /// Column key; empty when not tied to a column.
  std::string column;
  std::string message;

  /// "Table:line: error: COLUMN: message", leaving out the unknown parts.
  std::string Format() const;
  /// Same table, line and column.
  bool SamePlace(const TableProblem& other) const {
    return table == other.table && line == other.line && column == other.column;
  }
};
