/*
 * Finds states and events by linear look-ups, and drives playback either at once or through
 * routines resumed frame by frame. Failed look-ups return null, or -1 for a time, so callers must
 * test the result. The routines put the raw pointer into a Ref before their first wait and test it
 * after each one, because the animation may be destroyed in between.
 */
#include "utils/AnimationExtensions.h"

#include "engine/core/Object.h"

namespace Morvane::Utils {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationEvent;
using engine::AnimationState;

AnimationState* AnimationExtensions::GetDefaultAnimationState(Animation* animation) {
  if (!animation || animation->States().empty()) return nullptr;
  return animation->States().front().get();
}

AnimationState* AnimationExtensions::GetState(Animation* animation, int index) {
  if (!animation || index < 0 || static_cast<size_t>(index) >= animation->ClipCount()) return nullptr;
  return animation->States()[static_cast<size_t>(index)].get();
}

const AnimationEvent* AnimationExtensions::GetEvent(const AnimationClip* clip, std::string_view eventName, int eventValue) {
  if (!clip) return nullptr;
  for (const AnimationEvent& e : clip->Events()) {
    // The pointer refers to the clip's own event list, so it is valid only as long as that list
    // is.
    if (e.functionName == eventName && e.intParameter == eventValue) return &e;
  }
  return nullptr;
}

float AnimationExtensions::GetEventTime(const AnimationClip* clip, std::string_view eventName, int eventValue) {
  const AnimationEvent* e = GetEvent(clip, eventName, eventValue);
  return e ? e->time : -1.0f;
}

const AnimationEvent* AnimationExtensions::GetFirstEvent(const AnimationClip* clip, std::string_view eventName) {
  if (!clip) return nullptr;
  for (const AnimationEvent& e : clip->Events()) {
    if (e.functionName == eventName) return &e;
  }
  return nullptr;
}

const AnimationEvent* AnimationExtensions::GetEventBetween(const AnimationClip* clip, std::string_view eventName,
                                                           float startTime, float endTime) {
  if (!clip) return nullptr;
  for (const AnimationEvent& e : clip->Events()) {
    // Both ends are inclusive: an event at 1.0 is found in the window 0 to 1 and again in 1 to 2.
    if (e.functionName == eventName && startTime <= e.time && e.time <= endTime) return &e;
  }
  return nullptr;
}

void AnimationExtensions::Reset(Animation* animation) {
  if (!animation || animation->IsDestroyed()) return;
  animation->Rewind();
  animation->Play();
  if (AnimationState* state = GetDefaultAnimationState(animation)) state->SetNormalizedTime(0.0f);
  // The pose is applied after the time is set to zero and before Stop, while the clip is still
  // playing.
  animation->Sample();
  animation->Stop();
}

engine::Routine AnimationExtensions::WhilePlaying(Animation* animation) {
  engine::Ref<Animation> target(animation);
  // This first wait is unconditional, so even a null or idle animation costs one frame.
  co_await engine::NextFrame();
  while (target && target->IsPlaying()) co_await engine::NextFrame();
}

engine::Routine AnimationExtensions::PlayAndWait(Animation* animation, float /*speed*/) {
  engine::Ref<Animation> target(animation);
  if (!target) co_return;
  if (const AnimationClip* clip = target->DefaultClip()) {
    // A looping clip would keep the wait below from ending. The changed wrap mode stays on the
    // state afterwards.
    if (AnimationState* state = target->GetState(clip->Name())) state->wrapMode = engine::WrapMode::ONCE;
  }
  target->Play();
  co_await engine::NextFrame();
  while (target && target->IsPlaying()) co_await engine::NextFrame();
}

engine::Routine AnimationExtensions::PlayDelayed(Animation* anim, float delay, bool waitOnFirstFrame) {
  engine::Ref<Animation> target(anim);
  if (!target) co_return;
  if (waitOnFirstFrame) {
    target->Play();
    if (AnimationState* state = GetDefaultAnimationState(target.Get())) state->SetNormalizedTime(0.0f);
    target->Sample();
  }
  // Runs with or without the first-frame pose, so a clip already playing is cut off before the
  // delay starts.
  target->Stop();
  co_await engine::WaitForSeconds(delay);
  if (target) target->Play();
}

// The clip name is taken by value so that the suspended routine owns its copy during the delay.
// Unlike the overload above, this one leaves current playback alone while it waits.
engine::Routine AnimationExtensions::PlayDelayed(Animation* anim, std::string animation, float delay) {
  engine::Ref<Animation> target(anim);
  co_await engine::WaitForSeconds(delay);
  if (target) target->Play(animation);
}

}  // namespace Morvane::Utils
