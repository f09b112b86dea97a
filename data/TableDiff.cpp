/*
 * Compares two texts line by line and cell by cell at equal positions, without looking for moved
 * rows. A row inserted in the middle therefore shows up as cell changes in the rows after it, and
 * only surplus lines at the end count as added or removed.
 */
#include "data/TableDiff.h"

#include <algorithm>

#include "data/TSVParser.h"

namespace {

constexpr size_t HEADER_LINE = 1;

std::vector<std::string_view> Cells(std::string_view line) { return TSVParser::SplitCells(line); }

}  // namespace

std::vector<std::string> TableDiff::Changes(std::string_view before, std::string_view after, size_t limit) {
  std::vector<std::string> changes;
  size_t more = 0;
  auto add = [&](std::string change) {
    if (changes.size() < limit) {
      changes.push_back(std::move(change));
    } else {
      // Past the limit, changes are only counted: with limit 8 and 11 changes the result has 8
      // entries and then "... 3 more".
      ++more;
    }
  };
  // A final line break is no line of its own.
  auto lines = [](std::string_view text) {
    auto split = TSVParser::SplitLines(text);
    if (!split.empty() && split.back().empty()) split.pop_back();
    return split;
  };
  const auto oldLines = lines(before);
  const auto newLines = lines(after);
  const std::vector<std::string_view> header =
      newLines.size() > HEADER_LINE ? Cells(newLines[HEADER_LINE]) : std::vector<std::string_view>();
  const size_t common = std::min(oldLines.size(), newLines.size());
  for (size_t i = 0; i < common; ++i) {
    if (oldLines[i] == newLines[i]) continue;
    const std::string where = "line " + std::to_string(i + 1);
    if (i <= HEADER_LINE) {
      add(where + (i == HEADER_LINE ? ": the header changed" : ": the notes changed"));
      continue;
    }
    const auto oldCells = Cells(oldLines[i]);
    const auto newCells = Cells(newLines[i]);
    for (size_t c = 0; c < std::max(oldCells.size(), newCells.size()); ++c) {
      // A missing cell compares as empty text, so a row that gains only a trailing tab yields no
      // change.
      const std::string_view was = c < oldCells.size() ? oldCells[c] : std::string_view();
      const std::string_view now = c < newCells.size() ? newCells[c] : std::string_view();
      if (was == now) continue;
      // Without a key in the new header the cell is named by its 1-based position, so index 2
      // becomes "column 3".
      const std::string key = c < header.size() && !header[c].empty() ? std::string(header[c]) : "column " + std::to_string(c + 1);
      add(where + ": " + key + " " + std::string(was) + " -> " + std::string(now));
    }
  }
  for (size_t i = common; i < newLines.size(); ++i) {
    if (!newLines[i].empty()) add("line " + std::to_string(i + 1) + " added");
  }
  for (size_t i = common; i < oldLines.size(); ++i) {
    if (!oldLines[i].empty()) add("line " + std::to_string(i + 1) + " removed");
  }
  if (more > 0) changes.push_back("... " + std::to_string(more) + " more");
  return changes;
}
