#pragma once

#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationState.h"
#include "engine/task/Routine.h"

namespace Morvane::Utils {

/// Helpers over the clip-based Animation component: state and event look-ups, a reset to the
/// first frame, and frame-stepped routines that play clips and wait for them. The routines take
/// the animation while it is alive and end quietly if it is destroyed while they wait.
class AnimationExtensions {
 public:
  /// The first state in the animation's state order (clips in the order added); null when it
  /// has no clip or the animation is null.
  static engine::AnimationState* GetDefaultAnimationState(engine::Animation* animation);
  /// The state at `index` (0-based) in state order; null unless 0 <= index < clip count.
  static engine::AnimationState* GetState(engine::Animation* animation, int index);

  /// First event of `clip`, in its event order, named `eventName` (exact match) whose integer
  /// parameter is `eventValue`; null if none.
  static const engine::AnimationEvent* GetEvent(const engine::AnimationClip* clip, std::string_view eventName,
                                                int eventValue);
  /// Time of that same event; -1 when there is none.
  static float GetEventTime(const engine::AnimationClip* clip, std::string_view eventName, int eventValue);
  /// First event named `eventName`; null if none.
  static const engine::AnimationEvent* GetFirstEvent(const engine::AnimationClip* clip, std::string_view eventName);
  /// First event named `eventName` with startTime <= time <= endTime; null if none.
  static const engine::AnimationEvent* GetEventBetween(const engine::AnimationClip* clip, std::string_view eventName,
                                                       float startTime, float endTime);

  /// Rewinds, plays the default clip, sets the default state to its start, samples and stops:
  /// the object shows the first frame of the default clip and nothing plays.
  static void Reset(engine::Animation* animation);

  /// Waits one frame, then frame by frame while the animation plays.
  static engine::Routine WhilePlaying(engine::Animation* animation);
  /// Plays the default clip once (stopping the others) and waits until nothing plays. `speed`
  /// is accepted for callers' convenience and not applied.
  static engine::Routine PlayAndWait(engine::Animation* animation, float speed = 1.0f);
  /// With `waitOnFirstFrame` shows the default clip's first frame during the wait; then stops,
  /// waits `delay` seconds of game time and plays the default clip.
  static engine::Routine PlayDelayed(engine::Animation* anim, float delay, bool waitOnFirstFrame);
  /// Waits `delay` seconds of game time, then plays the clip named `animation`.
  static engine::Routine PlayDelayed(engine::Animation* anim, std::string animation, float delay);
};

}  // namespace Morvane::Utils
