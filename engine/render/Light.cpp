/*
 * Adds the light to the Renderer while it is enabled and derives its direction from the node.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

glm::vec3 Light::Direction() const { return glm::normalize(GetNode()->Forward()); }

void Light::OnEnable() { Renderer::Get().Register(this); }

void Light::OnDisable() {
  // Looks the renderer up instead of using Get(), so a missing engine or renderer just means there
  // is nothing to unregister from.
  if (Engine::HasInstance()) {
    if (Renderer* r = Engine::Instance().FindSystem<Renderer>()) r->Unregister(this);
  }
}

}  // namespace engine
