/*
 * Fans one call out to the boot scene, level scene and look registrations.
 */
#include "content/Content.h"

#include "content/BootScene.h"
#include "content/LevelScenes.h"
#include "content/Look.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
  RegisterBootScene(engine);
  RegisterLevelScenes(engine);
  RegisterLook(engine);
}

}  // namespace content
