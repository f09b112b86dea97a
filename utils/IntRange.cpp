/*
 * Parses a textual range and draws random integers from it.
 */
#include "utils/IntRange.h"

#include "data/CellConversion.h"
#include "engine/core/Random.h"

// The upper bound passed on is exclusive: 3 to 7 is requested as (3, 8).
int IntRange::GetValue() const { return engine::Random::Range(Min, Max + 1); }

IntRange IntRange::Parse(std::string_view text) {
  if (text.empty()) return {};
  auto parts = Morvane::Utils::CellConversion::Split(text, '-');
  auto toInt = [](std::string_view part) {
    auto value = Morvane::Utils::CellConversion::ParseInt(part);
    // Numbers beyond 32 bits become 0, just like unparsable text.
    return value && *value >= INT32_MIN && *value <= INT32_MAX ? static_cast<int>(*value) : 0;
  };
  IntRange range;
  range.Min = toInt(parts[0]);
  range.Max = parts.size() > 1 ? toInt(parts[1]) : range.Min;
  return range;
}
