/*
 * Collects an obstacle's box colliders when it is placed, so that a contact can be traced back to
 * it until Destroy empties the list and returns it to the pool.
 */
#include "game/Obstacle.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"

namespace Morvane::Gapdrive {

Obstacle::Obstacle() { colliders.reserve(COLLIDERS_RESERVED); }

Obstacle* Obstacle::Init(float zPosition) {
  // clear() keeps the capacity, so a reused obstacle gathers without allocating.
  colliders.clear();
  GetNode()->GetComponentsInChildren<engine::BoxCollider>(colliders, true);
  GetNode()->localPosition = {0.0f, 0.0f, zPosition};
  return this;
}

void Obstacle::Destroy() {
  colliders.clear();
  Poolable::Destroy();
}

bool Obstacle::Owns(const engine::Collider* collider) const {
  // Compares addresses only, so nothing matches before Init or after Destroy.
  for (const engine::BoxCollider* c : colliders) {
    if (c == collider) return true;
  }
  return false;
}

}  // namespace Morvane::Gapdrive
