/*
 * Builds the collider's world box from its node's matrix, or from the identity without a node.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Node.h"

namespace engine {

Obb BoxCollider::WorldShape() const {
  const Node* node = GetNode();
  return Obb::FromLocal(node ? node->WorldMatrix() : glm::mat4(1.0f), center, size);
}

}  // namespace engine
