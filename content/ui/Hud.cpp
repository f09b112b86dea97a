#include "content/ui/Hud.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "ui/hud/UI.h"

namespace content {

Morvane::Gapdrive::UI* BuildHud(engine::Scene& scene) {
  return scene.CreateNode("HUD")->AddComponent<Morvane::Gapdrive::UI>();
}

}  // namespace content
