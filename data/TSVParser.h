#pragma once
// Tab-separated definition tables: line 1 is ignored (notes), line 2 holds the column keys, every
// later non-empty line is a data row handed to a row parser supplied by the table's registry.
// Cells are taken verbatim; short rows are padded with absent cells.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CellConversion.h"
#include "data/TableError.h"

class TSVParser {
 public:
  /// One cell of a row; absent when the row was shorter than the header.
  using Cell = Morvane::Utils::Cell;
  /// The cells of one row, at least as many as the header has (views into the table text,
  /// valid during the parse only).
  using Line = std::vector<Cell>;
  /// Column key to column index, for the non-empty header cells.
  using HeaderDict = std::map<std::string, int, std::less<>>;
  /// The header's cells, in order, empty ones included.
  using Header = std::vector<std::string>;
  /// The rows a table yields.
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;

  /// Builds one row from a line, or returns null to drop the line. `previous` holds the rows
  /// accepted so far. May throw TableError (the parser adds table and line).
  template <class T>
  using ParseDelegate = std::function<std::shared_ptr<T>(const Line& line, const HeaderDict& headerDict,
                                                         const Header& dict, void* payload, const List<T>& previous)>;
  /// Says whether a line belongs to a group and which (`groupId`).
  template <class V, class T>
  using ParseGroupIdDelegate = std::function<bool(const Line& line, const HeaderDict& headerDict, const Header& dict,
                                                  void* payload, V& groupId)>;
  /// Creates the group object for the first line of a group, or null to skip the line.
  template <class T>
  using ParseGroupDelegate =
      std::function<std::shared_ptr<T>(const Line& line, const HeaderDict& headerDict, const Header& dict, void* payload)>;

  /// A group object of ParseGroup: takes in each of its lines, the creating one included.
  template <class T>
  class IParsable {
   public:
    virtual ~IParsable() = default;
    virtual void ParseLevel(const Line& line, const HeaderDict& headerDict, const Header& dict, void* payload) = 0;
  };

  /// Fills `list` with the rows of `text`. Empty text logs a warning and returns false; a text
  /// of fewer than three lines returns false; both leave `list` as it was. Otherwise `list` is
  /// cleared and filled, and the result is true. A duplicate header key or an error of the row
  /// parser throws TableError naming `tableName`, the line and the column; `list` then holds
  /// the rows accepted before the failing line.
  template <class T>
  static bool Parse(std::string_view text, List<T>& list, const ParseDelegate<T>& parser, void* payload,
                    std::string_view tableName = {}) {
    Table table;
    if (!Prepare(text, table, tableName)) return false;
    list.clear();
    ForEachRow(table, tableName, [&](const Line& cells) {
      if (auto row = parser(cells, table.headerDict, table.header, payload, list)) list.push_back(std::move(row));
    });
    return true;
  }

  /// Fills `dict` with one group object per group id, feeding every line of a group to its
  /// object's ParseLevel. Same results and errors as Parse.
  template <class V, class T>
  static bool ParseGroup(std::string_view text, std::map<V, std::shared_ptr<T>>& dict,
                         const ParseGroupDelegate<T>& parser, const ParseGroupIdDelegate<V, T>& parserGroupId,
                         void* payload, std::string_view tableName = {}) {
    Table table;
    if (!Prepare(text, table, tableName)) return false;
    dict.clear();
    ForEachRow(table, tableName, [&](const Line& cells) {
      V groupId{};
      if (!parserGroupId(cells, table.headerDict, table.header, payload, groupId)) return;
      auto it = dict.find(groupId);
      if (it == dict.end()) {
        auto group = parser(cells, table.headerDict, table.header, payload);
        if (!group) return;
        it = dict.emplace(groupId, std::move(group)).first;
      }
      it->second->ParseLevel(cells, table.headerDict, table.header, payload);
    });
    return true;
  }

  /// The cell of a required column. Throws TableError naming `key` when the header lacks it.
  static const Cell& Column(const Line& line, const HeaderDict& headerDict, std::string_view key);
  /// True when the header has a column `key`.
  static bool HasColumn(const HeaderDict& headerDict, std::string_view key);

  /// Splits at CR LF, CR or LF (a CR LF pair is one break); empty lines are kept.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  /// Splits one line at tab characters.
  static std::vector<std::string_view> SplitCells(std::string_view line);

 private:
  struct Table {
    std::vector<std::string_view> lines;
    Header header;
    HeaderDict headerDict;
  };

  static bool Prepare(std::string_view text, Table& table, std::string_view tableName);
  static void ForEachRow(const Table& table, std::string_view tableName, const std::function<void(const Line&)>& row);
};
