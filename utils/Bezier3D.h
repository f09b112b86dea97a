#pragma once

#include <glm/vec3.hpp>

namespace Morvane::Utils {

/// A cubic Bézier curve in space: start, two control points, end.
struct Bezier3D {
  glm::vec3 p0{0.0f};
  glm::vec3 c0{0.0f};
  glm::vec3 c1{0.0f};
  glm::vec3 p1{0.0f};

  Bezier3D() = default;
  /// With `relative`, `c0` is an offset from `p0` and `c1` an offset from `p1`.
  Bezier3D(glm::vec3 p0, glm::vec3 c0, glm::vec3 c1, glm::vec3 p1, bool relative = false);
  /// Replaces the end point and second control point (`c1` relative to the new `p1` when
  /// `relative`).
  void UpdateTarget(glm::vec3 c1, glm::vec3 p1, bool relative = false);
  /// The point at t, with t clamped to [0, 1].
  glm::vec3 GetPoint(float t) const;
};

}  // namespace Morvane::Utils
