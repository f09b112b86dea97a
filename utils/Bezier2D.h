#pragma once

#include <glm/vec2.hpp>

namespace Morvane::Utils {

/// A cubic Bézier curve in the plane: start, two control points, end.
struct Bezier2D {
  glm::vec2 p0{0.0f};
  glm::vec2 c0{0.0f};
  glm::vec2 c1{0.0f};
  glm::vec2 p1{0.0f};

  Bezier2D() = default;
  /// With `relative`, `c0` is an offset from `p0` and `c1` an offset from `p1`.
  Bezier2D(glm::vec2 p0, glm::vec2 c0, glm::vec2 c1, glm::vec2 p1, bool relative = false);
  /// The point at t, with t clamped to [0, 1].
  glm::vec2 GetPoint(float t) const;
};

}  // namespace Morvane::Utils
