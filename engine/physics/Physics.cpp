/*
 * Keeps one Shape per registered collider and runs contact detection and ray casts on those cached
 * boxes. Add, Remove and the body lists only set dirty flags; Sync settles them by resolving
 * bodies, recomputing boxes and re-sorting order_, so it has to run before order_, axis_ or
 * widest_ is read. OnPhysics moves bodies, syncs, sweeps for pairs, compares them with touching_
 * from the previous step and hands the new ones to Deliver. CastRay walks the same sorted order to
 * limit which boxes it tests.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Wraps the layer to 0-31, so the shift stays defined for any input: layer 33 gives the same bit
// as layer 1.
uint32_t LayerBit(int layer) { return 1u << (static_cast<uint32_t>(layer) & 31u); }

// Components that hear about a collider's contacts: those of its node, then those of its
// body's node when the body sits higher up.
template <class F>
void ForEachReceiver(Collider& collider, Rigidbody* body, F&& call) {
  Node* nodes[2] = {collider.GetNode(), body ? body->GetNode() : nullptr};
  // With the body on the collider's own node both entries are equal; dropping one keeps each
  // component from being called twice.
  if (nodes[1] == nodes[0]) nodes[1] = nullptr;
  for (Node* node : nodes) {
    if (!node || node->IsDestroyed()) continue;
    const auto& components = node->Components();
    // A handler may add components; only those present now are called.
    const size_t count = components.size();
    // Indexed access survives a handler that grows the list, where iterators would dangle. The
    // second bound covers a list that shrinks during the calls.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      call(*c);
    }
  }
}

}  // namespace

Physics::Physics() {
  for (uint32_t& row : layerMatrix_) row = ALL_LAYERS;
  shapes_.reserve(256);
  order_.reserve(256);
  touching_.reserve(256);
  nowTouching_.reserve(256);
  enters_.reserve(32);
  bodies_.reserve(256);
}

// Colliders and bodies unregister when their scenes unload, before the engine drops its systems.
Physics::~Physics() = default;

Physics& Physics::Get() { return Engine::Instance().GetSystem<Physics>(); }

// --- registration -----------------------------------------------------------------------------

void Physics::Add(Collider* collider) {
  if (collider->physicsSlot_ >= 0) return;
  // The collider stores its own index into shapes_, which lets Remove find it without a search.
  // The box is not computed here; pendingFresh_ makes the next Sync do it, even one that leaves
  // older shapes alone.
  collider->physicsSlot_ = static_cast<int>(shapes_.size());
  Shape shape;
  shape.collider = collider;
  shape.id = collider->InstanceId();
  Rigidbody* body = collider->AttachedRigidbody();
  shape.body.Reset(body);
  shape.hasBody = body != nullptr;
  shapes_.push_back(std::move(shape));
  orderDirty_ = true;
  pendingFresh_ = true;
}

void Physics::Remove(Collider* collider) {
  const int slot = collider->physicsSlot_;
  // The slot is trusted only if that shape really belongs to this collider, so removing an
  // unregistered collider does nothing.
  if (slot < 0 || slot >= static_cast<int>(shapes_.size()) || shapes_[slot].collider != collider) return;
  // Copied first, because the slot is overwritten or popped before the touching pairs are purged
  // by id.
  const uint64_t id = shapes_[slot].id;
  if (slot != static_cast<int>(shapes_.size()) - 1) {
    // Swap-and-pop: the last shape fills the gap and its collider learns the new slot. With 5
    // shapes, removing slot 1 moves slot 4 into it. Indices in order_ are stale from here until
    // the next sort, hence orderDirty_.
    shapes_[slot] = std::move(shapes_.back());
    shapes_[slot].collider->physicsSlot_ = slot;
  }
  shapes_.pop_back();
  collider->physicsSlot_ = -1;
  orderDirty_ = true;
  // Its contacts end now, so touching again after it comes back is a new contact.
  std::erase_if(touching_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

void Physics::AddBody(Rigidbody* body) {
  if (body->physicsSlot_ < 0) {
    body->physicsSlot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(body);
  }
  // A body coming or going can change which body any collider belongs to, so all shapes are
  // resolved again at the next Sync.
  bodiesDirty_ = true;
}

void Physics::RemoveBody(Rigidbody* body) {
  const int slot = body->physicsSlot_;
  if (slot >= 0 && slot < static_cast<int>(bodies_.size()) && bodies_[slot] == body) {
    bodies_[slot] = bodies_.back();
    bodies_[slot]->physicsSlot_ = slot;
    bodies_.pop_back();
  }
  body->physicsSlot_ = -1;
  bodiesDirty_ = true;
}

void Physics::ResolveBodies() {
  for (Shape& s : shapes_) {
    Rigidbody* body = s.collider->AttachedRigidbody();
    s.body.Reset(body);
    s.hasBody = body != nullptr;
  }
  bodiesDirty_ = false;
}

// --- synchronisation --------------------------------------------------------------------------

void Physics::UpdateShape(Shape& shape) {
  shape.box = shape.collider->WorldShape();
  // The axis-aligned bounds enclose the oriented box, so a miss on them rules out a contact or ray
  // hit without the costlier exact tests.
  const glm::vec3 e = shape.box.AabbHalfExtents();
  shape.min = shape.box.center - e;
  shape.max = shape.box.center + e;
  shape.fresh = true;
}

void Physics::SortForSweep() {
  // Sweep along the axis where the shapes are most spread out (along the road, in the game).
  if (shapes_.size() > 1) {
    glm::vec3 mean(0.0f);
    for (const Shape& s : shapes_) mean += (s.min + s.max) * 0.5f;
    mean /= static_cast<float>(shapes_.size());
    glm::vec3 variance(0.0f);
    for (const Shape& s : shapes_) {
      glm::vec3 d = (s.min + s.max) * 0.5f - mean;
      variance += d * d;
    }
    // Picks the axis of largest variance of the box centres, which leaves the fewest overlaps
    // along the sweep. Variances (4, 1, 9) give axis 2; ties fall to the later axis.
    axis_ = variance.x > variance.y ? (variance.x > variance.z ? 0 : 2) : (variance.y > variance.z ? 1 : 2);
  }
  order_.resize(shapes_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  const int axis = axis_;
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return shapes_[a].min[axis] < shapes_[b].min[axis]; });
  // Measured on the axis just chosen; CastRay relies on no shape being longer than this along it.
  widest_ = 0.0f;
  for (const Shape& s : shapes_) widest_ = std::max(widest_, s.max[axis] - s.min[axis]);
  orderDirty_ = false;
}

void Physics::Sync(bool all) {
  if (bodiesDirty_) ResolveBodies();
  if (all) {
    for (Shape& s : shapes_) UpdateShape(s);
    orderDirty_ = true;
  } else if (pendingFresh_) {
    // Only shapes that never had a box are computed; the others keep the bounds of their last
    // update even if their nodes have moved since.
    for (Shape& s : shapes_) {
      if (!s.fresh) UpdateShape(s);
    }
    orderDirty_ = true;
  }
  pendingFresh_ = false;
  if (orderDirty_) SortForSweep();
}

void Physics::SyncTransforms() {
  if (Engine::HasInstance()) Get().Sync(true);
}

void Physics::SetAutoSyncTransforms(bool on) {
  if (Engine::HasInstance()) Get().autoSync_ = on;
}

// --- contacts ---------------------------------------------------------------------------------

void Physics::OnPhysics() {
  const float dt = Time::DeltaTime();
  if (bodiesDirty_) ResolveBodies();
  // Bodies move before the sync below, so contacts are found at this frame's positions.
  for (Rigidbody* body : bodies_) {
    if (!body->isKinematic && body->velocity != glm::vec3(0.0f)) body->GetNode()->localPosition += body->velocity * dt;
  }
  Sync(true);

  nowTouching_.clear();
  enters_.clear();
  const int axis = axis_;
  for (size_t i = 0; i < order_.size(); ++i) {
    const Shape& a = shapes_[order_[i]];
    for (size_t j = i + 1; j < order_.size(); ++j) {
      const Shape& b = shapes_[order_[j]];
      // Shapes are ordered by lower bound, so once one starts beyond a's end, all later ones do
      // too. The strict comparison keeps boxes that exactly meet: an end at 3 and a start at 3 are
      // still tested.
      if (b.min[axis] > a.max[axis]) break;
      if (!a.hasBody && !b.hasBody) continue;
      if (a.hasBody && b.hasBody && a.body.Get() == b.body.Get()) continue;
      const Node* na = a.collider->GetNode();
      const Node* nb = b.collider->GetNode();
      // One lookup is enough because IgnoreLayerCollision keeps the matrix symmetric.
      if (!(layerMatrix_[na->layer & 31] & LayerBit(nb->layer))) continue;
      bool apart = false;
      for (int k = 0; k < 3 && !apart; ++k) apart = a.max[k] < b.min[k] || b.max[k] < a.min[k];
      if (apart) continue;
      const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
      ContactManifold manifold;
      // Triggers need only a yes or no, so their manifold stays empty.
      const bool touching = trigger ? Obb::Overlap(a.box, b.box) : Obb::Contact(a.box, b.box, manifold);
      if (!touching) continue;
      // The smaller id goes first, so a pair has the same key whichever shape the sweep meets
      // first. Ids are used because slots change when colliders are removed.
      Pair pair = a.id < b.id ? Pair{a.id, b.id} : Pair{b.id, a.id};
      nowTouching_.push_back(pair);
      if (std::binary_search(touching_.begin(), touching_.end(), pair)) continue;
      Enter enter;
      enter.a = a.collider;
      enter.b = b.collider;
      enter.trigger = trigger;
      enter.contacts = manifold;
      enters_.push_back(enter);
    }
  }
  std::sort(nowTouching_.begin(), nowTouching_.end());
  // Sorted for the next step's binary search, and swapped before any handler runs, so a Remove
  // called from a handler purges the current set.
  touching_.swap(nowTouching_);

  // Handlers may enable, disable or destroy colliders; the list of new contacts is settled.
  for (size_t i = 0; i < enters_.size(); ++i) Deliver(enters_[i]);
  enters_.clear();
}

void Physics::Deliver(Enter& enter) {
  // A handler of an earlier contact may have switched off one of these colliders (a coin
  // picked up and pooled): its later contacts of this step are void.
  auto live = [&enter] {
    Collider* a = enter.a.Get();
    Collider* b = enter.b.Get();
    return a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled();
  };
  if (!live()) return;
  Collider* a = enter.a.Get();
  Collider* b = enter.b.Get();
  Rigidbody* bodyA = a->AttachedRigidbody();
  Rigidbody* bodyB = b->AttachedRigidbody();
  if (enter.trigger) {
    // Liveness is checked again before each call, since the previous receiver may have disabled or
    // destroyed either collider.
    ForEachReceiver(*a, bodyA, [&](Component& c) {
      if (live()) c.OnTriggerEnter(*b);
    });
    ForEachReceiver(*b, bodyB, [&](Component& c) {
      if (live()) c.OnTriggerEnter(*a);
    });
    return;
  }
  // Both velocities are read before any handler runs, so a handler that changes one does not alter
  // what the other side is told.
  const glm::vec3 velocityA = bodyA ? bodyA->velocity : glm::vec3(0.0f);
  const glm::vec3 velocityB = bodyB ? bodyB->velocity : glm::vec3(0.0f);
  Collision forA;
  forA.collider = b;
  forA.node = b->GetNode();
  forA.rigidbody = bodyB;
  forA.thisCollider = a;
  forA.contacts = enter.contacts;  // normals already point from b towards a
  // The other side's velocity as seen from this one: with A moving at (0, 0, 5) and B without a
  // body, A receives (0, 0, -5) and B (0, 0, 5).
  forA.relativeVelocity = velocityB - velocityA;
  Collision forB;
  forB.collider = a;
  forB.node = a->GetNode();
  forB.rigidbody = bodyA;
  forB.thisCollider = b;
  forB.contacts = enter.contacts;
  forB.contacts.normal = -forB.contacts.normal;
  // Only the first count points are filled in, so only those are flipped.
  for (int k = 0; k < forB.contacts.count; ++k) forB.contacts.points[k].normal = -forB.contacts.points[k].normal;
  forB.relativeVelocity = velocityA - velocityB;
  ForEachReceiver(*a, bodyA, [&](Component& c) {
    if (live()) c.OnCollisionEnter(forA);
  });
  ForEachReceiver(*b, bodyB, [&](Component& c) {
    if (live()) c.OnCollisionEnter(forB);
  });
}

// --- ray casts --------------------------------------------------------------------------------

bool Physics::CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is rejected along with zero lengths and
  // non-positive distances.
  if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return false;
  const glm::vec3 dir = direction / length;
  // May re-sort and change axis_, so the axis is read only afterwards.
  Sync(autoSync_);
  // A finite reach keeps the end point usable: infinity times a zero direction component would be
  // NaN.
  const float reach = std::isinf(maxDistance) ? 1e9f : maxDistance;
  const glm::vec3 end = origin + dir * reach;
  const int axis = axis_;
  const float lo = std::min(origin[axis], end[axis]);
  const float hi = std::max(origin[axis], end[axis]);
  // Shapes are sorted by their lower bound: start where one reaching `lo` could begin.
  auto first = std::lower_bound(order_.begin(), order_.end(), lo - widest_,
                                [&](uint32_t s, float value) { return shapes_[s].min[axis] < value; });
  const glm::vec3 rayMin = glm::min(origin, end);
  const glm::vec3 rayMax = glm::max(origin, end);
  float best = maxDistance;
  const Shape* bestShape = nullptr;
  glm::vec3 bestNormal(0.0f);
  for (auto it = first; it != order_.end(); ++it) {
    const Shape& s = shapes_[*it];
    // Every later shape starts even further along, past the end of the ray.
    if (s.min[axis] > hi) break;
    if (s.max.x < rayMin.x || s.min.x > rayMax.x || s.max.y < rayMin.y || s.min.y > rayMax.y || s.max.z < rayMin.z ||
        s.min.z > rayMax.z) {
      continue;
    }
    if (triggers == QueryTriggers::IGNORE && s.collider->isTrigger) continue;
    if (!(layerMask & LayerBit(s.collider->GetNode()->layer))) continue;
    float distance;
    glm::vec3 normal;
    // Passing best shortens the ray with each hit. The !bestShape case admits a first hit at
    // exactly maxDistance; after that only a strictly nearer one replaces it.
    if (s.box.Raycast(origin, dir, best, distance, normal) && (distance < best || !bestShape)) {
      best = distance;
      bestShape = &s;
      bestNormal = normal;
    }
  }
  if (!bestShape) return false;
  hit.collider = bestShape->collider;
  hit.node = bestShape->collider->GetNode();
  hit.rigidbody = bestShape->body.Get();
  hit.distance = best;
  hit.point = origin + dir * best;
  hit.normal = bestNormal;
  return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, QueryTriggers triggers) {
  if (!Engine::HasInstance()) return false;
  // The system is looked up and checked for null, so a cast without physics simply reports no hit.
  Physics* physics = Engine::Instance().FindSystem<Physics>();
  return physics && physics->CastRay(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, maxDistance, ignored, layerMask, triggers);
}

// --- layers -----------------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  Physics& physics = Get();
  const uint32_t la = static_cast<uint32_t>(a) & 31u;
  const uint32_t lb = static_cast<uint32_t>(b) & 31u;
  // Both rows are written, because the sweep may look the pair up from either side.
  if (ignore) {
    physics.layerMatrix_[la] &= ~LayerBit(static_cast<int>(lb));
    physics.layerMatrix_[lb] &= ~LayerBit(static_cast<int>(la));
  } else {
    physics.layerMatrix_[la] |= LayerBit(static_cast<int>(lb));
    physics.layerMatrix_[lb] |= LayerBit(static_cast<int>(la));
  }
}

bool Physics::LayersCollide(int a, int b) {
  // Without a physics system the answer is true, matching the constructor's matrix where every
  // pair of layers collides.
  if (!Engine::HasInstance()) return true;
  Physics* physics = Engine::Instance().FindSystem<Physics>();
  return !physics || (physics->layerMatrix_[static_cast<uint32_t>(a) & 31u] & LayerBit(b));
}

}  // namespace engine
