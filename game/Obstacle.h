#pragma once

#include <vector>

#include "utils/Poolable.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace Morvane::Gapdrive {

/// A pooled road block: any contact of the player's car with one of its colliders ends the run.
/// Obstacles span the road's full width as modelled in their template.
class Obstacle : public Morvane::Utils::Poolable {
 public:
  /// Room for the colliders of the largest obstacle, so its first Init allocates nothing.
  static constexpr size_t COLLIDERS_RESERVED = 16;
  /// Makes the room above when the copy is built (the pool builds them before a run; OnCreate
  /// would wait for the first spawn).
  Obstacle();
  /// Gathers the box colliders of the object and all its children and places the object at
  /// (0, 0, `zPosition`) in its parent. Returns this.
  Obstacle* Init(float zPosition);
  /// Forgets the colliders, then returns to the pool.
  void Destroy() override;
  /// The colliders gathered by Init.
  const std::vector<engine::BoxCollider*>& Colliders() const { return colliders; }
  /// True if `collider` is one of Colliders().
  bool Owns(const engine::Collider* collider) const;

 private:
  std::vector<engine::BoxCollider*> colliders;
};

}  // namespace Morvane::Gapdrive
