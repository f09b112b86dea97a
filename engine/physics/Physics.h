#pragma once
// The physics system: keeps the enabled colliders, finds the pairs that start touching each
// frame (PHYSICS phase, before component updates) and answers ray casts.
//
// Contacts: every frame the shapes are synchronised with their nodes, overlapping pairs are
// found (sort and sweep along the most spread axis, then an oriented-box test), and a pair that
// was not touching in the previous frame raises OnCollisionEnter on the components of both
// colliders' nodes and of their bodies' nodes (once per node), or OnTriggerEnter when either
// collider is a trigger. A pair is only considered when at least one side has a Rigidbody,
// the colliders belong to different bodies, and their layers collide. Disabling a collider
// ends its contacts; touching again after re-enabling counts as a new contact.
//
// Ray casts see the shapes as of the last synchronisation; colliders enabled since then are
// added at once. Code that moves objects and casts rays in the same frame can call
// SyncTransforms() first.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Obb.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

/// Layer mask with every layer.
constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
/// Whether ray casts report trigger colliders.
enum class QueryTriggers { COLLIDE, IGNORE };

class Physics : public System {
 public:
  Physics();
  ~Physics() override;

  /// The physics system of the running engine (created on first use).
  static Physics& Get();

  /// First collider hit by the ray from `origin` along `direction` (normalised here) within
  /// `maxDistance`, on a layer in `layerMask`. A collider that contains the origin is not
  /// reported. Fills `hit` and returns true on a hit.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::COLLIDE);
  /// Same without the details.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::COLLIDE);
  /// Makes layers `a` and `b` (0-31) ignore each other in contacts and trigger entries.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when layers `a` and `b` report contacts.
  static bool LayersCollide(int a, int b);
  /// Brings every shape up to date with its node now.
  static void SyncTransforms();
  /// With `on`, every ray cast first brings every shape up to date (exact but slower; for tools
  /// and tests that move objects and cast rays without stepping frames).
  static void SetAutoSyncTransforms(bool on);

  /// Pairs currently touching (for tests and diagnostics).
  size_t TouchingPairs() const { return touching_.size(); }
  size_t ColliderCount() const { return shapes_.size(); }

  void OnPhysics() override;

 private:
  friend class Collider;
  friend class Rigidbody;

  struct Shape {
    Collider* collider = nullptr;
    uint64_t id = 0;
    Ref<Rigidbody> body;
    bool hasBody = false;
    Obb box;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool fresh = false;  // box computed since the collider was enabled
  };
  struct Pair {
    uint64_t a;
    uint64_t b;
    bool operator<(const Pair& o) const { return a < o.a || (a == o.a && b < o.b); }
    bool operator==(const Pair& o) const = default;
  };
  struct Enter {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    ContactManifold contacts;  // normal from b towards a
  };

  void Add(Collider* collider);
  void Remove(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void Sync(bool all);
  void UpdateShape(Shape& shape);
  void ResolveBodies();
  void SortForSweep();
  bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
               QueryTriggers triggers);
  void Deliver(Enter& enter);

  std::vector<Shape> shapes_;
  std::vector<Rigidbody*> bodies_;
  std::vector<uint32_t> order_;  // shapes sorted by their lower bound on `axis_`
  int axis_ = 2;
  float widest_ = 0.0f;          // largest extent along `axis_`, bounds the ray-cast window
  bool bodiesDirty_ = false;
  bool orderDirty_ = true;
  bool pendingFresh_ = false;    // some shape still needs its first box
  bool autoSync_ = false;
  std::vector<Pair> touching_;   // sorted
  std::vector<Pair> nowTouching_;
  std::vector<Enter> enters_;
  uint32_t layerMatrix_[32];
};

}  // namespace engine
