#pragma once
// The one error a definition table raises while it is parsed. It names where the problem is
// (table, text line, column key) so that the loader can log it and the designers' `check` tool
// can point at the cell.

#include <stdexcept>
#include <string>
#include <string_view>

/// A problem in a definition table that makes the table unusable: a duplicate or missing column
/// key, a strictly parsed cell that does not parse, a mapping formula that does not parse.
/// `line` counts text lines from 1 (the header is line 2); 0 means "not tied to a line".
class TableError : public std::runtime_error {
 public:
  /// `table` and `column` may be empty when unknown; the parser fills in what it knows later.
  TableError(std::string table, int line, std::string column, std::string message);

  /// The table name ("LevelsCONTROL"), or empty when the parser was not told.
  const std::string& Table() const { return table; }
  /// The 1-based text line, or 0.
  int Line() const { return line; }
  /// The column key, or empty when the problem is not in one column.
  const std::string& Column() const { return column; }
  /// The problem alone, without the location.
  const std::string& Message() const { return message; }

  /// A copy with the unknown parts of the location filled from `table` and `line`.
  TableError WithContext(std::string_view table, int line) const;

  /// "Table 'T', line N, column 'K': message", leaving out the parts that are unknown.
  static std::string Format(std::string_view table, int line, std::string_view column, std::string_view message);

 private:
  std::string table;
  int line;
  std::string column;
  std::string message;
};
