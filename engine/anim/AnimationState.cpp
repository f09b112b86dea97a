#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip, WrapMode mode)
    : wrapMode(mode), name_(std::move(name)), clip_(std::move(clip)) {
  // The targets' list is made with the state: a clip first played while the game runs (a
  // traffic car's first bump) must not allocate it then.
  if (clip_) targets_.resize(clip_->Bindings().size());
}

float AnimationState::NormalizedTime() const {
  const float length = Length();
  return length > 0.0f ? time / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) { time = value * Length(); }

float AnimationState::ClipTime() const {
  const float length = Length();
  if (length <= 0.0f) return 0.0f;
  switch (wrapMode) {
    case WrapMode::LOOP: {
      float t = std::fmod(time, length);
      // fmod keeps the sign of `time`: -0.5 in a 2 s clip becomes 1.5.
      return t < 0.0f ? t + length : t;
    }
    case WrapMode::PING_PONG: {
      // One period is there and back: at length 2, time 3 stays 3 and samples 4 - 3 = 1.
      float t = std::fmod(time, 2.0f * length);
      if (t < 0.0f) t += 2.0f * length;
      return t <= length ? t : 2.0f * length - t;
    }
    default: return std::clamp(time, 0.0f, length);
  }
}

}  // namespace engine
