#include "content/BootScene.h"

#include <string>

#include "engine/core/Engine.h"

namespace content {

void BuildBootScene(engine::Scene& /*scene*/) {}

void RegisterBootScene(engine::Engine& engine) { engine.RegisterScene(std::string(BOOT_SCENE), BuildBootScene); }

}  // namespace content
