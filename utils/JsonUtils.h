#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Morvane::Utils {

struct JsonValue;
/// Entries in the order they are written.
using JsonDictionary = std::vector<std::pair<std::string, JsonValue>>;
using JsonArray = std::vector<JsonValue>;

/// A value for JsonUtils: nothing, a text (its text form), a nested dictionary or array.
struct JsonValue {
  std::variant<std::monostate, std::string, JsonDictionary, JsonArray> value;

  JsonValue() = default;
  JsonValue(std::string text) : value(std::move(text)) {}
  JsonValue(const char* text) : value(std::string(text ? text : "")) {}
  JsonValue(int number) : value(std::to_string(number)) {}
  JsonValue(long long number) : value(std::to_string(number)) {}
  JsonValue(bool flag) : value(std::string(flag ? "True" : "False")) {}
  JsonValue(JsonDictionary dictionary) : value(std::move(dictionary)) {}
  JsonValue(JsonArray array) : value(std::move(array)) {}
};

/// A simple JSON-like text writer for logs and analytics parameters. Nothing is escaped.
class JsonUtils {
 public:
  /// "{ " + `"key": value` entries joined by ", " + " }"; values that are texts (or nothing)
  /// are quoted, dictionaries and arrays nested. An empty dictionary gives "{  }".
  static std::string ToJsonString(const JsonDictionary& dictionary);
  /// "[ " + elements joined by ", " + " ]"; texts unquoted, nothing as "", dictionaries and
  /// arrays nested.
  static std::string ToJsonString(const JsonArray& array);
};

}  // namespace Morvane::Utils
