#include "content/LevelScenes.h"

#include <string>

#include "engine/core/Engine.h"

namespace content {

void RegisterLevelScenes(engine::Engine& engine) {
  for (std::string_view name : LEVEL_SCENES) {
    engine.RegisterScene(std::string(name), [](engine::Scene&) {});
  }
}

}  // namespace content
