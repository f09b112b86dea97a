#pragma once
// The one linear blend of the game's tunings: the table values are ranges, and a position past
// either end holds the end instead of running beyond it.

#include <algorithm>

namespace Morvane::Utils {

/// a + (b - a) * t with t held to [0, 1]; works for floats and for glm vectors and colours.
template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace Morvane::Utils
