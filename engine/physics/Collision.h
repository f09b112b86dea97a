#pragma once
// What a component receives in OnCollisionEnter: the other side of a new contact and where the
// two touch. Pointers stay valid for the frame in which the contact is delivered.

#include <glm/glm.hpp>

#include "engine/physics/Obb.h"

namespace engine {

class Collider;
class Node;
class Rigidbody;

struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The node of the other collider.
  Node* node = nullptr;
  /// The other collider's body, or null when it is static.
  Rigidbody* rigidbody = nullptr;
  /// The receiver's own collider that was touched.
  Collider* thisCollider = nullptr;
  /// Where the boxes touch, in world space; normals point from the other collider towards
  /// the receiver's. At least one point.
  ContactManifold contacts;
  /// Velocity of the other body minus the receiver's (zero for bodies without velocity).
  glm::vec3 relativeVelocity{0.0f};

  int ContactCount() const { return contacts.count; }
  const ContactPoint& GetContact(int index) const { return contacts.points[static_cast<size_t>(index)]; }
};

}  // namespace engine
