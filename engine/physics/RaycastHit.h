#pragma once
// The first collider a ray cast met.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Node;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  /// The node of the collider hit.
  Node* node = nullptr;
  /// The collider's body, or null.
  Rigidbody* rigidbody = nullptr;
  /// World point on the collider's surface.
  glm::vec3 point{0.0f};
  /// Surface normal at `point`.
  glm::vec3 normal{0.0f};
  /// Distance from the ray's origin to `point`.
  float distance = 0.0f;
};

}  // namespace engine
