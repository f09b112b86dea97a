#pragma once
// Conversions of single table cells into typed values. A cell is "empty" when it is absent (the
// row was shorter than the header) or has no characters. The lenient conversions never fail:
// they fall back to the caller's default. The vector and quaternion forms are strict and raise a
// TableError (without location; the table parser adds it).
//
// Number parsing never depends on the device's regional settings: '.' is always the decimal
// point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Morvane::Utils {

/// One table cell: no value when the row had no cell at this column.
using Cell = std::optional<std::string_view>;

/// Member names of an enumeration, for ToEnum. Specialise with a static `Members()` returning
/// pairs of (name, value), e.g. for CityDef::CityType.
template <class E>
struct EnumNames;

/// The cell conversions that table row parsers use. The game's `Utilities` forwards to these.
struct CellConversion {
  /// True when the cell is absent or has length 0.
  static bool IsEmpty(const Cell& cell) { return !cell || cell->empty(); }

  /// A decimal integer (optional sign, surrounding white space allowed) in the signed 32-bit
  /// range; anything else, and an empty cell, gives `defaultValue`.
  static int ToInt(const Cell& cell, int defaultValue);
  /// As ToInt for an unsigned 32-bit value.
  static uint32_t ToUInt(const Cell& cell, uint32_t defaultValue);
  /// As ToInt for an unsigned 8-bit value.
  static uint8_t ToByte(const Cell& cell, uint8_t defaultValue);
  /// A decimal number with '.' as decimal point, optional sign and exponent, surrounding white
  /// space allowed, finite in single precision; anything else gives `defaultValue`.
  static float ToFloat(const Cell& cell, float defaultValue);
  /// Empty gives `defaultValue`; otherwise true exactly when the cell lower-cased is "true".
  static bool ToBool(const Cell& cell, bool defaultValue);
  /// Empty gives `defaultValue`; otherwise the cell's text.
  static std::string ToStringDefault(const Cell& cell, std::string_view defaultValue);
  /// Empty gives no array; otherwise the cell split at ',' with each part through ToInt (default 0).
  static std::optional<std::vector<int>> ToIntArray(const Cell& cell);
  /// '#' and 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA), or a colour name
  /// (red, green, blue, white, black, yellow, cyan, magenta, gray/grey, clear, orange, ...);
  /// anything else gives `defaultValue`. Components are in [0, 1], alpha last.
  static glm::vec4 ToColor(const Cell& cell, const glm::vec4& defaultValue);
  /// Empty gives (x, y); otherwise the first two ','-separated parts as numbers. Strict: a
  /// missing or unparsable part raises TableError.
  static glm::vec2 ToVector2(const Cell& cell, float x, float y);
  /// As ToVector2 with three parts.
  static glm::vec3 ToVector3(const Cell& cell, float x, float y, float z);
  /// As ToVector2 with four parts.
  static glm::vec4 ToVector4(const Cell& cell, float x, float y, float z, float w);
  /// Empty gives the quaternion (x, y, z, w); otherwise three ','-separated Euler angles in
  /// degrees about x, y and z, applied about z, then x, then y. Strict like ToVector3.
  static glm::quat ToQuaternion(const Cell& cell, float x, float y, float z, float w);

  /// Empty gives `defaultValue`; a member name of E (exact case, surrounding white space
  /// ignored) or the decimal value of a member gives that member; anything else `defaultValue`.
  template <class E>
  static E ToEnum(const Cell& cell, E defaultValue) {
    E value = defaultValue;
    return !IsEmpty(cell) && TryParseEnum(*cell, value) ? value : defaultValue;
  }

  /// Parses a member name or member value of E into `value`; false (and `value` untouched) when
  /// the text names no member.
  template <class E>
  static bool TryParseEnum(std::string_view text, E& value) {
    text = Trim(text);
    for (const auto& [name, member] : EnumNames<E>::Members()) {
      if (text == name) {
        value = member;
        return true;
      }
    }
    if (auto number = ParseInt(text)) {
      for (const auto& [name, member] : EnumNames<E>::Members()) {
        if (static_cast<long long>(member) == *number) {
          value = member;
          return true;
        }
      }
    }
    return false;
  }

  /// Strict integer parse shared by the conversions: optional sign, digits, surrounding white
  /// space; no value when the text is anything else or beyond 64 bits.
  static std::optional<long long> ParseInt(std::string_view text);
  /// Strict number parse with '.' as decimal point; no value for anything else or a non-finite
  /// single-precision result.
  static std::optional<float> ParseFloat(std::string_view text);
  /// The text without leading and trailing white space.
  static std::string_view Trim(std::string_view text);
  /// The text split at every `separator`; "a,,b" gives three parts, "" gives one empty part.
  static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace Morvane::Utils
