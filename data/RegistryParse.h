#pragma once
// The parse step every registry shares: "No data" on empty text, otherwise the rows of the
// table replace the registry's rows and the count is logged.

#include <string>
#include <string_view>

#include "data/TSVParser.h"
#include "engine/core/Log.h"

struct RegistryParse {
  /// Parses `text` with `parser` into `defs`. Empty text logs "<noDataPrefix> No data" and
  /// returns false with `defs` untouched. Otherwise logs "<parsedPrefix> Parsed N items" and
  /// returns true. The rows are parsed into a fresh list and replace `defs` only when the whole
  /// table parsed, so a table that fails (TableError, rethrown) keeps the last good rows.
  template <class T>
  static bool Run(std::string_view text, std::string_view tableName, std::string_view noDataPrefix,
                  std::string_view parsedPrefix, TSVParser::List<T>& defs, const TSVParser::ParseDelegate<T>& parser,
                  void* payload = nullptr) {
    if (text.empty()) {
      engine::Log::Warning(std::string(noDataPrefix) + " No data");
      return false;
    }
    TSVParser::List<T> fresh;
    if (TSVParser::Parse<T>(text, fresh, parser, payload, tableName)) defs = std::move(fresh);
    engine::Log::Info(std::string(parsedPrefix) + " Parsed " + std::to_string(defs.size()) + " items");
    return true;
  }
};
