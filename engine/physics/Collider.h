#pragma once
// Base of the colliders: a shape on a node that takes part in contacts, trigger entries and ray
// casts while the component is enabled and its node is active. The shape follows the node's
// world transform as the physics system last synchronised it (every frame before contacts, see
// Physics::SyncTransforms).
//
// A collider belongs to the nearest Rigidbody on its node or above, looked up when the collider
// (or any body) is enabled. Contacts and trigger entries are only reported for pairs where at
// least one side has a body.

#include "engine/core/Component.h"
#include "engine/physics/Obb.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  /// A trigger reports entries (OnTriggerEnter) instead of contacts and never blocks.
  bool isTrigger = false;

  /// The body this collider belongs to, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;
  /// The collider's box in world space from the node's current transform.
  virtual Obb WorldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  int physicsSlot_ = -1;  // index in the physics system's list while registered
};

}  // namespace engine
