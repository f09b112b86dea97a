/*
 * Gives the engine its scenes and look, then the system that prepares assets.
 */
#include "content/Content.h"

#include <memory>

#include "content/AssetWarmUp.h"
#include "content/BootScene.h"
#include "content/LevelScenes.h"
#include "content/Look.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
  RegisterBootScene(engine);
  RegisterLevelScenes(engine);
  RegisterLook(engine);
  // A repeated call keeps the existing warm-up, since a second would queue every job again.
  if (engine.FindSystem<AssetWarmUp>() == nullptr) engine.AddSystem(std::make_unique<AssetWarmUp>());
}

}  // namespace content
