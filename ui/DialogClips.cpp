/*
 * Thin playback helpers that accept a null animation; PlayAndWait starts a clip through Play and
 * then polls once per frame until playback ends.
 */
#include "ui/DialogClips.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "utils/AnimationExtensions.h"

namespace Morvane::DialogClips {

bool Play(engine::Animation* animation, std::string_view clip) {
  if (!animation || !animation->GetState(clip)) return false;
  return animation->Play(clip);
}

bool IsPlaying(const engine::Animation* animation) { return animation && animation->IsPlaying(); }

void Stop(engine::Animation* animation) {
  if (animation) animation->Stop();
}

void Reset(engine::Animation* animation) {
  if (animation) Morvane::Utils::AnimationExtensions::Reset(animation);
}

// The clip name is taken by value because a coroutine may outlive the caller's string.
engine::Routine PlayAndWait(engine::Animation* animation, std::string clip) {
  // The raw pointer may dangle after a wait, so the loop goes through this Ref.
  const engine::Ref<engine::Animation> target(animation);
  if (!Play(animation, clip)) co_return;
  co_await engine::NextFrame();
  while (target && target->IsPlaying()) co_await engine::NextFrame();
}

float Evaluate(const engine::AnimationCurve* curve, float time) { return curve ? curve->Evaluate(time) : 1.0f; }

}  // namespace Morvane::DialogClips
