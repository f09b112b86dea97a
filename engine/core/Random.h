#pragma once
// The process-wide uniform random generator. Seedable so that a run can be replayed (--seed).

#include <cstdint>

namespace engine {

class Random {
 public:
  /// Reseeds the generator; the same seed gives the same sequence on every platform.
  static void InitState(uint32_t seed);
  /// Uniform float in [0, 1], both ends included.
  static float Value();
  /// Uniform float in [minInclusive, maxInclusive]; the bounds may come in either order.
  static float Range(float minInclusive, float maxInclusive);
  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Next raw 32-bit value.
  static uint32_t NextUInt();
};

}  // namespace engine
