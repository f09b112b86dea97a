/*
 * Evaluates a cubic curve whose control points are stored as absolute positions, even when given
 * as offsets.
 */
#include "utils/Bezier3D.h"

#include <algorithm>

namespace Morvane::Utils {

Bezier3D::Bezier3D(glm::vec3 p0_, glm::vec3 c0_, glm::vec3 c1_, glm::vec3 p1_, bool relative)
    : p0(p0_), c0(relative ? p0_ + c0_ : c0_), c1(relative ? p1_ + c1_ : c1_), p1(p1_) {}

void Bezier3D::UpdateTarget(glm::vec3 c1_, glm::vec3 p1_, bool relative) {
  p1 = p1_;
  c1 = relative ? p1_ + c1_ : c1_;
}

glm::vec3 Bezier3D::GetPoint(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  return u * u * u * p0 + 3.0f * u * u * t * c0 + 3.0f * u * t * t * c1 + t * t * t * p1;
}

}  // namespace Morvane::Utils
