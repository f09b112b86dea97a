#pragma once
// The column layout of every definition table, as the row parsers read it. Used to lint a table
// before the game sees it (the designers' `check` tool): the row parsers stay the authority on
// how a cell is read, this only says what each column is meant to hold.

#include <string_view>
#include <vector>

/// What a column holds.
enum class ColumnKind {
  BOOL,        ///< "TRUE"/"FALSE" (any case); anything else reads as false
  INT,         ///< whole number, lenient (default when unreadable)
  FLOAT,       ///< number with '.' decimals, lenient
  CITY,        ///< one city member name (CITY, CITY2, CITY3, CITY4)
  CITY_LIST,   ///< comma-separated city names; the cell must exist
  TEXT,        ///< free text, usually a template key
  FLOAT_PAIR,  ///< "a,b", the comma required
  INT_RANGE,   ///< "min-max" or one whole number, strict
  FORMULA,     ///< a formula of the mapping rules
};

/// Which rows of a table the game keeps (only those are linted cell by cell).
enum class RowFilter {
  ALL,             ///< every row
  ENABLED,         ///< ENABLED is true
  ENABLED_AND_ID,  ///< ENABLED is true and ID is 0 or more
  ADS_WATCHED,     ///< ADS_WATCHED is 0 or more
};

struct ColumnSpec {
  std::string_view key;
  ColumnKind kind;
  /// False only for the optional rule pair CONDITION / RESOLVE.
  bool required;
};

struct TableSchema {
  std::string_view table;
  RowFilter filter;
  std::vector<ColumnSpec> columns;

  /// The schema of `table` ("LevelsCONTROL"), or null for an unknown name.
  static const TableSchema* For(std::string_view table);
  /// All ten, in fetch order.
  static const std::vector<TableSchema>& All();
};
