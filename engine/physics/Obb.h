#pragma once
// An oriented box in world space and the geometric tests the physics system needs: overlap by
// the separating-axis test, contact points of two touching boxes, and ray intersection.

#include <array>

#include <glm/glm.hpp>

namespace engine {

/// One point where two boxes touch. `normal` points from the second box towards the first;
/// `separation` is negative while they overlap.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float separation = 0.0f;
};

/// Up to eight contact points of one touching pair, without heap storage.
struct ContactManifold {
  static constexpr int MAX_POINTS = 8;
  std::array<ContactPoint, MAX_POINTS> points{};
  int count = 0;
  /// Normal from the second box towards the first (the push that would separate the first).
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
};

class Obb {
 public:
  glm::vec3 center{0.0f};
  std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};  // unit length
  glm::vec3 halfExtents{0.5f};

  /// The box `localCenter` ± `localSize`/2 in the space of `world` (a node's world matrix);
  /// scale in the matrix scales the box. Negative sizes count as their magnitude.
  static Obb FromLocal(const glm::mat4& world, const glm::vec3& localCenter, const glm::vec3& localSize);

  /// Half sizes of the axis-aligned box around this one.
  glm::vec3 AabbHalfExtents() const;
  /// True if `point` lies inside or on the surface (within `tolerance`).
  bool Contains(const glm::vec3& point, float tolerance = 1e-4f) const;
  /// True when the boxes overlap or touch (separating-axis test over all 15 axes).
  static bool Overlap(const Obb& a, const Obb& b);
  /// Like Overlap; on overlap fills `out` with the contact points (normal from b towards a).
  static bool Contact(const Obb& a, const Obb& b, ContactManifold& out);
  /// Distance along the unit `direction` from `origin` to the first point of the surface, if
  /// within `maxDistance`. A ray that starts inside (or on) the box does not hit it. `normal`
  /// receives the surface normal at the hit.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
               glm::vec3& normal) const;
};

}  // namespace engine
