#pragma once
// A box-shaped collider: `center` and `size` in the node's local space (scaled and rotated with
// the node). Changes take effect at the next synchronisation of the physics system.

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  Obb WorldShape() const override;
};

}  // namespace engine
