#pragma once
// What changed between two texts of one table, in a designer's terms: the line and the column
// of every cell that differs ("line 3: TrafficSpacing 48 -> 20"), lines added and removed.

#include <string>
#include <string_view>
#include <vector>

class TableDiff {
 public:
  /// Changes from `before` to `after`, first to last; empty when the texts are equal. Cells are
  /// named by the column keys of `after`'s header; at most `limit` changes are listed, then
  /// "... N more".
  static std::vector<std::string> Changes(std::string_view before, std::string_view after, size_t limit = 8);
};
