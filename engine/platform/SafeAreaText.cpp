/*
 * Turns comma-separated text into four insets, collecting the numbers in a local array so that the
 * caller's struct is written only once the whole text has passed.
 */
#include <array>
#include <charconv>
#include <cmath>

#include "engine/platform/SafeArea.h"

namespace engine {

std::string ParseSafeAreaInsets(std::string_view text, SafeAreaInsets& out) {
  std::array<float, 4> values{};
  size_t index = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // Checked before the array is written, so a fifth part cannot overrun it: "1,2,3,4," stops
    // here at its empty last part.
    if (index >= values.size()) return "expected four insets T,R,B,L";
    float value = 0.0f;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must use up the whole part, which refuses "12px".
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || !std::isfinite(value) ||
        value < 0.0f || value > 4096.0f) {
      return "expected an inset of 0 to 4096 pixels, got '" + std::string(part) + "'";
    }
    values[index++] = value;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (index != values.size()) return "expected four insets T,R,B,L";
  out = SafeAreaInsets{values[0], values[1], values[2], values[3]};
  return {};
}

}  // namespace engine
