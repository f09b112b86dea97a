#include "content/Look.h"

#include <memory>

#include "content/templates/CarIconBaker.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Engine.h"

namespace content {

// The interface sprites are registered by the UI art (content/ui).
void RegisterLook(engine::Engine& engine) {
  RegisterWorldTemplates(engine);
  if (engine.FindSystem<CarIconBaker>() == nullptr) engine.AddSystem(std::make_unique<CarIconBaker>());
}

}  // namespace content
