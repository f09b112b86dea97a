/*
 * Converts table text to typed values in two layers. The parsers return no value for bad text, and
 * the conversions built on them decide what that means: scalar forms return the caller's default,
 * while vectors and quaternions use a strict helper that throws and take the default only for an
 * empty cell. No state is kept between calls. Text travels as views, so split parts stay valid
 * only as long as the caller's buffer does.
 */
#include "data/CellConversion.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "data/TableError.h"

namespace Morvane::Utils {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Returns 0 to 15, or -1 for any other character, which lets the colour parser use it as a
// validity test too.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

template <class T>
std::optional<T> ToRange(const Cell& cell) {
  if (CellConversion::IsEmpty(cell)) return std::nullopt;
  auto value = CellConversion::ParseInt(*cell);
  // The comparison runs in 64 bits before the cast, so 300 read as a byte is refused instead of
  // wrapping to 44.
  if (!value || *value < static_cast<long long>(std::numeric_limits<T>::min()) ||
      *value > static_cast<long long>(std::numeric_limits<T>::max())) {
    return std::nullopt;
  }
  return static_cast<T>(*value);
}

// The cell must not be empty, since it is dereferenced at once; callers test that first. Parts
// beyond `count` are ignored, so "1,2,3" read as two numbers gives 1 and 2.
std::vector<float> StrictNumbers(const Cell& cell, size_t count) {
  auto parts = CellConversion::Split(*cell, ',');
  if (parts.size() < count) {
    throw TableError("", 0, "", "expected " + std::to_string(count) + " comma-separated numbers in '" +
                                    std::string(*cell) + "'");
  }
  std::vector<float> numbers;
  numbers.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    auto number = CellConversion::ParseFloat(parts[i]);
    if (!number) {
      throw TableError("", 0, "", "'" + std::string(parts[i]) + "' is not a number (in '" + std::string(*cell) + "')");
    }
    numbers.push_back(*number);
  }
  return numbers;
}

struct NamedColor {
  std::string_view name;
  glm::vec4 color;
};

// The colour names designers know from HTML colour strings.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.0f, 1}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    {"maroon", {128 / 255.0f, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    {"navy", {0, 0, 128 / 255.0f, 1}},
    {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"clear", {0, 0, 0, 0}},
}};

}  // namespace

std::string_view CellConversion::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Never returns an empty list: the text after the last separator is added even when it has no
// characters, so "a," gives "a" and "".
std::vector<std::string_view> CellConversion::Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::optional<long long> CellConversion::ParseInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  // The sign is taken off by hand because from_chars does not accept a leading '+'.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Any second sign, inner space or decimal point fails here, so "+-5", "- 5" and "1.0" are not
  // integers.
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  unsigned long long magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  // Capping the magnitude at the largest signed value keeps the cast and the negation from
  // overflowing. It also excludes the lowest 64-bit value, whose magnitude is one higher.
  if (magnitude > limit) return std::nullopt;
  long long value = static_cast<long long>(magnitude);
  return negative ? -value : value;
}

std::optional<float> CellConversion::ParseFloat(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Only plain decimal notation: no "inf", "nan" or hexadecimal forms reach from_chars.
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return std::nullopt;
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Requiring the parse to reach the end rejects trailing text: "1e3" gives 1000, but "1.5x" and
  // "0x10" give no value. Numbers too large for a float fail too.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

int CellConversion::ToInt(const Cell& cell, int defaultValue) { return ToRange<int32_t>(cell).value_or(defaultValue); }

uint32_t CellConversion::ToUInt(const Cell& cell, uint32_t defaultValue) {
  return ToRange<uint32_t>(cell).value_or(defaultValue);
}

uint8_t CellConversion::ToByte(const Cell& cell, uint8_t defaultValue) {
  return ToRange<uint8_t>(cell).value_or(defaultValue);
}

float CellConversion::ToFloat(const Cell& cell, float defaultValue) {
  if (IsEmpty(cell)) return defaultValue;
  return ParseFloat(*cell).value_or(defaultValue);
}

bool CellConversion::ToBool(const Cell& cell, bool defaultValue) {
  if (IsEmpty(cell)) return defaultValue;
  // Unlike the number forms this does not trim, so " true" is false, and unrecognised text gives
  // false rather than the default.
  return EqualsIgnoreCase(*cell, "true");
}

std::string CellConversion::ToStringDefault(const Cell& cell, std::string_view defaultValue) {
  return std::string(IsEmpty(cell) ? defaultValue : *cell);
}

std::optional<std::vector<int>> CellConversion::ToIntArray(const Cell& cell) {
  if (IsEmpty(cell)) return std::nullopt;
  std::vector<int> values;
  // A bad part becomes 0 instead of being dropped, which keeps positions aligned: "4,,x" gives 4,
  // 0, 0.
  for (std::string_view part : Split(*cell, ',')) values.push_back(ToInt(part, 0));
  return values;
}

glm::vec4 CellConversion::ToColor(const Cell& cell, const glm::vec4& defaultValue) {
  if (IsEmpty(cell)) return defaultValue;
  std::string_view text = *cell;
  if (text.front() == '#') {
    std::string_view digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return defaultValue;
    // All digits are checked before any is used, so one bad digit rejects the whole colour and the
    // arithmetic below never sees -1.
    for (char c : digits) {
      if (HexDigit(c) < 0) return defaultValue;
    }
    const bool shortForm = digits.size() <= 4;
    const size_t channels = shortForm ? digits.size() : digits.size() / 2;
    // Alpha starts at 1, so the forms with 3 or 6 digits come out opaque.
    glm::vec4 color{0, 0, 0, 1};
    for (size_t i = 0; i < channels; ++i) {
      // Multiplying by 17 repeats a short digit: "#F80" gives 255, 136 and 0, the same as
      // "#FF8800".
      int value = shortForm ? HexDigit(digits[i]) * 17 : HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]);
      color[static_cast<int>(i)] = static_cast<float>(value) / 255.0f;
    }
    return color;
  }
  // Names match in any letter case but are not trimmed. "green" is the half-intensity colour; full
  // green is "lime".
  for (const auto& named : kNamedColors) {
    if (EqualsIgnoreCase(text, named.name)) return named.color;
  }
  return defaultValue;
}

glm::vec2 CellConversion::ToVector2(const Cell& cell, float x, float y) {
  if (IsEmpty(cell)) return {x, y};
  auto n = StrictNumbers(cell, 2);
  return {n[0], n[1]};
}

glm::vec3 CellConversion::ToVector3(const Cell& cell, float x, float y, float z) {
  if (IsEmpty(cell)) return {x, y, z};
  auto n = StrictNumbers(cell, 3);
  return {n[0], n[1], n[2]};
}

glm::vec4 CellConversion::ToVector4(const Cell& cell, float x, float y, float z, float w) {
  if (IsEmpty(cell)) return {x, y, z, w};
  auto n = StrictNumbers(cell, 4);
  return {n[0], n[1], n[2], n[3]};
}

glm::quat CellConversion::ToQuaternion(const Cell& cell, float x, float y, float z, float w) {
  // The glm constructor takes w first, although the parameters here list it last.
  if (IsEmpty(cell)) return glm::quat(w, x, y, z);
  // A filled cell holds three angles, not four components, so its format differs from that of the
  // default.
  auto n = StrictNumbers(cell, 3);
  const glm::quat aboutX = glm::angleAxis(glm::radians(n[0]), glm::vec3(1, 0, 0));
  const glm::quat aboutY = glm::angleAxis(glm::radians(n[1]), glm::vec3(0, 1, 0));
  const glm::quat aboutZ = glm::angleAxis(glm::radians(n[2]), glm::vec3(0, 0, 1));
  // Applied to a vector right to left: z first, then x, then y.
  return aboutY * aboutX * aboutZ;
}

}  // namespace Morvane::Utils
