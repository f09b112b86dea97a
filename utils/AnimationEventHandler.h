#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// Target for an animation event placed at the end of a clip: "StopAndDisableObject" stops the
/// animation on this object and deactivates the object.
class AnimationEventHandler : public engine::Component, public engine::AnimationEventListener {
 public:
  /// Cache of the animation on the same object; set in a template or found on first use.
  engine::Ref<engine::Animation> _animation;

  /// The animation on this object (looked up once), or null.
  engine::Animation* Animation();
  /// Stops the animation and deactivates this object.
  void StopAndDisableObject();
  /// Answers the event "StopAndDisableObject".
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
};
