/*
 * Restarts a short scale punch on each call, cutting off one that is still running.
 */
#include "ui/ParticleTarget.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Gapdrive {

void ParticleTarget::Blink() {
  if (!enableBlink) return;
  engine::Node* node = GetNode();
  engine::KillTweensOf(node);
  if (engine::RectTransform* rect = rectTransform()) engine::KillTweensOf(rect);
  // A punch stopped midway leaves the scale off 1, and repeated blinks would otherwise build on
  // that.
  node->localScale = glm::vec3(1.0f);
  engine::PunchScale(node, glm::vec3(0.2f), 0.5f, 10, 1.0f);
}

}  // namespace Morvane::Gapdrive
