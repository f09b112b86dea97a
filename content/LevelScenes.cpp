#include "content/LevelScenes.h"

#include <string>

#include "content/scenes/GameScene.h"
#include "content/templates/GameTemplates.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterLevelScenes(engine::Engine& engine) {
  RegisterGameTemplates(engine);
  for (std::string_view name : LEVEL_SCENES) {
    // A city whose scene was registered already keeps it.
    if (!engine.HasScene(name)) engine.RegisterScene(std::string(name), [](engine::Scene& scene) { BuildGameScene(scene); });
  }
}

}  // namespace content
