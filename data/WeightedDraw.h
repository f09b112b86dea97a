#pragma once
// Weighted random choice over the definition rows, with the engine's random generator. The
// game's Utilities::GetRandomFromWeights forwards here.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "data/IWeighted.h"
#include "engine/core/Random.h"

namespace Morvane::Utils {

struct WeightedDraw {
  /// Draws one item with probability proportional to its Weight. `total` of 0 or less means
  /// "sum the weights". The walk returns the first item whose running weight sum exceeds the
  /// draw; when none does (all weights 0) it returns the last item; an empty list gives null.
  /// Weights come straight from table cells, so their sum may pass the int range: it is
  /// clamped to it (huge weights then draw coarsely, but never wrap).
  template <class T>
  static std::shared_ptr<T> GetRandomFromWeights(const std::vector<std::shared_ptr<T>>& items, int total) {
    if (items.empty()) return nullptr;
    if (total <= 0) total = SumOfWeights(items);
    const int draw = engine::Random::Range(0, total);
    int64_t sum = 0;
    for (const auto& item : items) {
      sum += item->Weight();
      if (sum > draw) return item;
    }
    return items.back();
  }

  /// The sum of the items' weights, clamped to the int range.
  template <class T>
  static int SumOfWeights(const std::vector<std::shared_ptr<T>>& items) {
    int64_t total = 0;
    for (const auto& item : items) total += item->Weight();
    return static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
};

}  // namespace Morvane::Utils
