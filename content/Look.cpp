#include "content/Look.h"

#include <memory>

#include "content/sprites/UISprites.h"
#include "content/templates/CarIconBaker.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace content {

void RegisterLook(engine::Engine& engine) {
  RegisterWorldTemplates(engine);
  RegisterUISprites(engine::Renderer::Get());
  if (engine.FindSystem<CarIconBaker>() == nullptr) engine.AddSystem(std::make_unique<CarIconBaker>());
}

}  // namespace content
