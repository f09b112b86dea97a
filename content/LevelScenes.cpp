#include "content/LevelScenes.h"

#include <string>

#include "content/scenes/CityDressing.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterLevelScenes(engine::Engine& engine) {
  for (std::string_view name : LEVEL_SCENES) {
    // A city whose scene was registered already keeps it; the others get an empty scene.
    if (!engine.HasScene(name)) engine.RegisterScene(std::string(name), [](engine::Scene& scene) { DressCityScene(scene); });
  }
}

}  // namespace content
