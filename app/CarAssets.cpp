/*
 * Turns a car's definition into its icon texture and model template key, and does nothing without
 * a definition or an engine instance.
 */
#include "app/CarAssets.h"

#include "data/CarData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Morvane::Gapdrive {

void LoadCarAssets(CarData& car) {
  if (!car.Def || !engine::Engine::HasInstance()) return;
  car.icon = engine::Renderer::Get().LoadTexture(CarData::IconPath(*car.Def));
  const std::string model = CarData::ModelPath(*car.Def);
  // Only a key that the template registry knows is stored.
  if (engine::Engine::Instance().GetTemplates().Has(model)) {
    car.model = model;
  } else {
    engine::Log::Warning("Car model not found: " + model);
  }
}

}  // namespace Morvane::Gapdrive
