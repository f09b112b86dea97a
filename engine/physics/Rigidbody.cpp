/*
 * Keeps no position of its own but goes through the node, and joins or leaves the physics system
 * as the component is enabled or disabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Physics.h"

namespace engine {

glm::vec3 Rigidbody::Position() const { return GetNode() ? GetNode()->Position() : glm::vec3(0.0f); }

void Rigidbody::SetPosition(const glm::vec3& world) {
  if (GetNode()) GetNode()->SetPosition(world);
}

void Rigidbody::OnEnable() {
  if (Engine::HasInstance()) Physics::Get().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (!Engine::HasInstance()) return;
  // The lookup may give null; then there is no list to leave.
  if (Physics* physics = Engine::Instance().FindSystem<Physics>()) physics->RemoveBody(this);
}

}  // namespace engine
