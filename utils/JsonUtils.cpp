/*
 * Builds the text recursively: each container writes its own brackets and separators, and hands
 * its elements to a shared helper that calls back for nested containers.
 */
#include "utils/JsonUtils.h"

namespace Morvane::Utils {

namespace {
// The quoting flag affects plain values only and is not passed down, so a list holding x under key
// a gives { "a": [ x ] }.
std::string Write(const JsonValue& v, bool quoteText) {
  if (const auto* d = std::get_if<JsonDictionary>(&v.value)) return JsonUtils::ToJsonString(*d);
  if (const auto* a = std::get_if<JsonArray>(&v.value)) return JsonUtils::ToJsonString(*a);
  const auto* text = std::get_if<std::string>(&v.value);
  std::string s = text ? *text : std::string();
  return quoteText ? "\"" + s + "\"" : s;
}
}  // namespace

std::string JsonUtils::ToJsonString(const JsonDictionary& dictionary) {
  std::string out = "{ ";
  for (size_t i = 0; i < dictionary.size(); ++i) {
    if (i > 0) out += ", ";
    out += "\"" + dictionary[i].first + "\": " + Write(dictionary[i].second, true);
  }
  return out + " }";
}

std::string JsonUtils::ToJsonString(const JsonArray& array) {
  std::string out = "[ ";
  for (size_t i = 0; i < array.size(); ++i) {
    if (i > 0) out += ", ";
    out += Write(array[i], false);
  }
  return out + " ]";
}

}  // namespace Morvane::Utils
