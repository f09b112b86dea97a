#include "content/Content.h"

#include "content/BootScene.h"
#include "content/LevelScenes.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
  RegisterBootScene(engine);
  RegisterLevelScenes(engine);
}

}  // namespace content
