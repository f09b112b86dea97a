/*
 * Matches an incoming clip event by name, then stops the animation found through a cached look-up
 * and deactivates the node.
 */
#include "utils/AnimationEventHandler.h"

#include "engine/core/Node.h"

engine::Animation* AnimationEventHandler::Animation() {
  // A failed look-up is not remembered, so the next call searches again.
  if (!_animation && GetNode()) _animation = GetNode()->GetComponent<engine::Animation>();
  return _animation.Get();
}

void AnimationEventHandler::StopAndDisableObject() {
  if (engine::Animation* animation = Animation()) animation->Stop();
  if (GetNode()) GetNode()->SetActive(false);
}

bool AnimationEventHandler::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName != "StopAndDisableObject") return false;
  StopAndDisableObject();
  return true;
}
