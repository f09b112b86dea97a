/*
 * Splits a table text into lines and cells and feeds its data rows to a callback. Prepare builds
 * the header and its key index first, then ForEachRow hands over one padded row at a time and adds
 * the table name and line number to errors from it. Lines and cells are views, so the text must
 * outlive the whole parse.
 */
#include "data/TSVParser.h"

#include <exception>

#include "engine/core/Log.h"

const TSVParser::Cell& TSVParser::Column(const Line& line, const HeaderDict& headerDict, std::string_view key) {
  auto it = headerDict.find(key);
  // Thrown without table or line, which are unknown here; ForEachRow fills them in.
  if (it == headerDict.end()) throw TableError("", 0, std::string(key), "required column is missing from the header");
  // The index is in range because ForEachRow pads every row to the header's width.
  return line[static_cast<size_t>(it->second)];
}

bool TSVParser::HasColumn(const HeaderDict& headerDict, std::string_view key) {
  return headerDict.find(key) != headerDict.end();
}

std::vector<std::string_view> TSVParser::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, so "a\r\nb" gives two lines, not three.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The rest after the last break is added even when empty, so a text ending in a break has a
  // final empty line, which counts in Prepare's minimum of three.
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> TSVParser::SplitCells(std::string_view line) {
  return Morvane::Utils::CellConversion::Split(line, '\t');
}

bool TSVParser::Prepare(std::string_view text, Table& table, std::string_view tableName) {
  if (text.empty()) {
    engine::Log::Warning(std::string("Cannot parse data. Text is empty or null: ") + std::string(text));
    return false;
  }
  table.lines = SplitLines(text);
  if (table.lines.size() < 3) return false;
  for (std::string_view key : SplitCells(table.lines[1])) table.header.emplace_back(key);
  for (size_t i = 0; i < table.header.size(); ++i) {
    const std::string& key = table.header[i];
    // Unnamed columns keep their place in the header but cannot be looked up, so several may exist
    // without being duplicates.
    if (key.empty()) continue;
    if (!table.headerDict.emplace(key, static_cast<int>(i)).second) {
      throw TableError(std::string(tableName), 2, key, "duplicate column key in the header");
    }
  }
  return true;
}

void TSVParser::ForEachRow(const Table& table, std::string_view tableName,
                           const std::function<void(const Line&)>& row) {
  Line cells;
  for (size_t i = 2; i < table.lines.size(); ++i) {
    std::string_view text = table.lines[i];
    if (text.empty()) continue;
    const int lineNumber = static_cast<int>(i) + 1;
    cells.clear();
    for (std::string_view cell : SplitCells(text)) cells.emplace_back(cell);
    if (cells.size() < table.header.size()) cells.resize(table.header.size());
    try {
      row(cells);
    } catch (const TableError& error) {
      throw error.WithContext(tableName, lineNumber);
    } catch (const std::exception& error) {
      // Anything else a row parser lets through still has to say where it happened.
      throw TableError(std::string(tableName), lineNumber, "", error.what());
    }
  }
}
