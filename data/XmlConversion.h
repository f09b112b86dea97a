#pragma once
// The cell conversions read from XML instead of a table cell: each takes a node found by XPath,
// which may be an attribute, a text node or an element, and reads its value the way the
// matching CellConversion reads a cell. An attribute's value is its text, a text or CDATA
// node's value is its text, an element has no value (use GetValueNode or GetValueText for the
// text inside it). "No node" is an empty xpath_node, as select_node gives when nothing matches.
//
//   pugi::xml_document doc;
//   doc.load_string("<car speed='12.5'><name> Blue </name></car>");
//   float speed = XmlConversion::GetValue(doc.select_node("car/@speed"), 0.0f);  // 12.5
//   std::string name = XmlConversion::GetValueNode(doc.select_node("car/name"), "");  // "Blue"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <pugixml.hpp>

#include "data/CellConversion.h"
#include "data/TableError.h"

namespace Morvane::Utils {

struct XmlConversion {
  /// The node's value: an attribute's or a text, CDATA, comment or processing instruction
  /// node's text; no value for no node and for an element or document.
  static Cell Value(const pugi::xpath_node& node);

  /// The value, or `defaultValue` when there is no node or its value is empty.
  static std::string GetValue(const pugi::xpath_node& node, std::string_view defaultValue);
  /// As above; without it a text literal default would pick the truth-value overload.
  static std::string GetValue(const pugi::xpath_node& node, const char* defaultValue) {
    return GetValue(node, std::string_view(defaultValue));
  }
  /// The value through CellConversion::ToFloat.
  static float GetValue(const pugi::xpath_node& node, float defaultValue);
  /// The value through CellConversion::ToInt.
  static int GetValue(const pugi::xpath_node& node, int defaultValue);
  /// `defaultValue` only when there is no node; otherwise true exactly when the value,
  /// lower-cased, is "true" (a node without a value is false).
  static bool GetValue(const pugi::xpath_node& node, bool defaultValue);
  /// The value through CellConversion::ToVector2 / 3 / 4 with the default's components: strict,
  /// a missing or unparsable part raises TableError.
  static glm::vec2 GetValue(const pugi::xpath_node& node, const glm::vec2& defaultValue);
  static glm::vec3 GetValue(const pugi::xpath_node& node, const glm::vec3& defaultValue);
  static glm::vec4 GetValue(const pugi::xpath_node& node, const glm::vec4& defaultValue);
  /// The value through CellConversion::ToQuaternion (Euler angles in degrees); strict.
  static glm::quat GetValue(const pugi::xpath_node& node, const glm::quat& defaultValue);
  /// A colour written as exactly 9 characters: '#' and alpha, red, green, blue as two
  /// hexadecimal digits each, each divided by 255; returned as (r, g, b, a). Any other length
  /// gives `defaultValue`. (Named apart from the 4-vector overload: colours are 4-vectors too.)
  /// Digits that are not hexadecimal also give `defaultValue`.
  static glm::vec4 GetValueColor(const pugi::xpath_node& node, const glm::vec4& defaultValue);
  /// The text inside the node (all its text descendants, or an attribute's value) without
  /// surrounding white space; `defaultValue` when there is no node.
  static std::string GetValueNode(const pugi::xpath_node& node, std::string_view defaultValue);
  /// The value of the node's first text or CDATA child; `defaultValue` when there is no node or
  /// no such child.
  static std::string GetValueText(const pugi::xpath_node& node, std::string_view defaultValue);
  /// Removes the attribute `name` of `node` and, when `value` is given, appends it anew with
  /// that value (so it ends up last).
  static void SetAttribute(pugi::xml_node node, std::string_view name, const std::optional<std::string_view>& value);
  /// True when no component is NaN or infinite.
  static bool IsValid(const glm::vec3& vector);

  /// A member of E named by the value ignoring case (or its decimal value); `defaultValue` when
  /// there is no node, the value is empty or names no member.
  template <class E>
  static E GetEnum(const pugi::xpath_node& node, E defaultValue) {
    const Cell value = Value(node);
    if (CellConversion::IsEmpty(value)) return defaultValue;
    const std::string wanted = Lower(CellConversion::Trim(*value));
    for (const auto& [name, member] : EnumNames<E>::Members()) {
      if (Lower(name) == wanted) return member;
    }
    E parsed = defaultValue;
    return CellConversion::TryParseEnum(wanted, parsed) ? parsed : defaultValue;
  }

  /// The member of E named by the value exactly (case-sensitive) or by its decimal value.
  /// Raises TableError when there is no node or the value names no member.
  template <class E>
  static E GetValueEnum(const pugi::xpath_node& node) {
    const Cell value = Value(node);
    E parsed{};
    if (!CellConversion::IsEmpty(value) && CellConversion::TryParseEnum(*value, parsed)) return parsed;
    throw TableError("", 0, "", "'" + std::string(value.value_or("")) + "' is not a member name");
  }

 private:
  static std::string Lower(std::string_view text);
};

}  // namespace Morvane::Utils
