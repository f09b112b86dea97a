/*
 * Places the crash effect, restores normal game speed and notes when its delay ends.
 */
#include "game/Explosion.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Morvane::Gapdrive {

Explosion* Explosion::Init(const glm::vec3& posWorld) {
  engine::Node* node = GetNode();
  node->SetPosition(posWorld + glm::vec3(0.0f, 0.25f, 0.0f));
  // The turn follows the side of the road: x of -2 gives -45 degrees, x of 0 or 2 gives +45.
  const float sign = posWorld.x < 0.0f ? -1.0f : 1.0f;
  node->SetRotation(glm::angleAxis(glm::radians(45.0f * sign), glm::vec3(0.0f, 1.0f, 0.0f)));
  engine::Time::SetTimeScale(1.0f);
  Timer = engine::Time::TimeSinceStart() + AutoDestroyDelay;
  return this;
}

}  // namespace Morvane::Gapdrive
