#pragma once
// Weighted random choice over the definition rows, with the engine's random generator. The
// game's Utilities::GetRandomFromWeights forwards here.

#include <memory>
#include <vector>

#include "data/IWeighted.h"
#include "engine/core/Random.h"

namespace Morvane::Utils {

struct WeightedDraw {
  /// Draws one item with probability proportional to its Weight. `total` of 0 or less means
  /// "sum the weights". The walk returns the first item whose running weight sum exceeds the
  /// draw; when none does (all weights 0) it returns the last item; an empty list gives null.
  template <class T>
  static std::shared_ptr<T> GetRandomFromWeights(const std::vector<std::shared_ptr<T>>& items, int total) {
    if (items.empty()) return nullptr;
    if (total <= 0) {
      total = 0;
      for (const auto& item : items) total += item->Weight();
    }
    const int draw = engine::Random::Range(0, total);
    int sum = 0;
    for (const auto& item : items) {
      sum += item->Weight();
      if (sum > draw) return item;
    }
    return items.back();
  }

  /// The sum of the items' weights.
  template <class T>
  static int SumOfWeights(const std::vector<std::shared_ptr<T>>& items) {
    int total = 0;
    for (const auto& item : items) total += item->Weight();
    return total;
  }
};

}  // namespace Morvane::Utils
