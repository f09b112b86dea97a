#pragma once
// A physics body: makes the colliders on its node and below report contacts and trigger
// entries. Bodies are moved by code (there is no gravity and no collision response); a
// non-kinematic body also moves by its `velocity` each frame, in game time.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  /// A kinematic body ignores `velocity` and moves only when its node is moved.
  bool isKinematic = false;
  /// World units per second; reported in contacts as the relative velocity.
  glm::vec3 velocity{0.0f};

  /// World position of the body's node.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  int physicsSlot_ = -1;  // index in the physics system's list of bodies while enabled
};

}  // namespace engine
