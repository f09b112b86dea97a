/*
 * Registers colliders with the physics system as they are enabled and disabled, and finds a
 * collider's body by walking up from its node.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const {
  for (const Node* n = GetNode(); n; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      // A disabled or destroyed body is passed over, so an active one further up can take its
      // place.
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      if (auto* body = dynamic_cast<Rigidbody*>(c.get())) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  if (Engine::HasInstance()) Physics::Get().Add(this);
}

void Collider::OnDisable() {
  if (!Engine::HasInstance()) return;
  if (Physics* physics = Engine::Instance().FindSystem<Physics>()) physics->Remove(this);
}

}  // namespace engine
