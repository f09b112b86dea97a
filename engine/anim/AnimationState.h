#pragma once
// The playback state of one clip on one Animation: time, speed, wrap mode and whether it plays.
// `time` keeps counting across loops; the clip is sampled at the wrapped time.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/WrapMode.h"
#include "engine/core/Object.h"

namespace engine {

class Node;

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip, WrapMode wrapMode);

  const std::string& Name() const { return name_; }
  const AnimationClip& Clip() const { return *clip_; }
  std::shared_ptr<const AnimationClip> ClipPtr() const { return clip_; }
  /// Length of the clip in seconds.
  float Length() const { return clip_->Length(); }

  /// Seconds played (across loops).
  float time = 0.0f;
  /// Multiplies the time step.
  float speed = 1.0f;
  /// How time past the end is treated; starts as the clip's (or the Animation's) mode.
  WrapMode wrapMode = WrapMode::ONCE;
  /// True while the state plays.
  bool enabled = false;

  /// time / length (0 for a clip without length).
  float NormalizedTime() const;
  void SetNormalizedTime(float value);
  /// The time inside the clip that `time` maps to under the wrap mode.
  float ClipTime() const;

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Ref<Node>> targets_;  // resolved binding paths, index-aligned with the bindings
  uint64_t holdFrame_ = 0;          // started in this frame: no time step yet
  uint64_t playId_ = 0;             // changes on every play, stop and rewind
  bool fresh_ = true;               // at a start: the next step also covers its first instant
};

}  // namespace engine
