#pragma once
// Clip-based animation of a node tree: named clips, each with a playback state, one default
// clip, and events called at their times. States advance in the component's update, in game
// time (or real time with `unscaledTime`), and write their clip's pose every frame they play.
//
// Play(name) starts a clip and stops every other; a clip that already plays goes on from where
// it is. Time starts to count in the frame after the call. A ONCE clip that reaches its end
// writes its last frame, stops and rewinds. Events are called once each time the playhead
// passes them (an event at 0 when playing from 0, an event at the end when the end is reached,
// in both directions for ping-pong); a callback on the event runs as it is, otherwise the event
// goes to the AnimationEventListener components on this node, and one without a receiver is
// logged as a warning.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
 public:
  /// Play the default clip when the component is enabled.
  bool playAutomatically = false;
  /// Wrap mode given to the states of clips whose own mode is DEFAULT, when they are added.
  WrapMode wrapMode = WrapMode::ONCE;
  /// Advance in real time, so a paused game (time scale 0) still animates.
  bool unscaledTime = false;

  /// Adds `clip` under `name` (the clip's name when empty); a clip of the same name is
  /// replaced. The first clip added becomes the default clip unless one is set.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = "");
  void AddClip(AnimationClip clip) { AddClip(std::make_shared<AnimationClip>(std::move(clip))); }
  /// Makes the clip named `name` the default clip; false if there is none.
  bool SetDefaultClip(std::string_view name);
  /// The default clip or null.
  const AnimationClip* DefaultClip() const;
  /// State of the default clip or null.
  AnimationState* DefaultState();
  size_t ClipCount() const { return states_.size(); }
  /// The state of clip `name`, or null.
  AnimationState* GetState(std::string_view name);
  /// States in the order their clips were added.
  const std::vector<std::unique_ptr<AnimationState>>& States() const { return states_; }

  /// Plays the default clip; false when there is none.
  bool Play();
  /// Plays clip `name`, stopping the others; false (and a warning) when there is no such clip.
  bool Play(std::string_view name);
  /// Stops every clip and rewinds it. The pose stays as it is.
  void Stop();
  void Stop(std::string_view name);
  /// Sets every state's time to 0 (playing states go on from there).
  void Rewind();
  void Rewind(std::string_view name);
  /// Writes the pose of every playing state at its current time now, without events.
  void Sample();
  /// True if any clip plays.
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Apply(AnimationState& state, float clipTime);
  /// Calls the events the playhead passes going from `from` to `to` (unwrapped times).
  void FireEvents(AnimationState& state, float from, float to, bool fresh);
  /// Calls the events with times between `clipFrom` and `clipTo` (ends as included), in time
  /// order or backwards, until the state is stopped, rewound or played anew.
  void FireEventsBetween(AnimationState& state, float clipFrom, float clipTo, bool includeFrom, bool includeTo,
                         bool backwards, uint64_t playId, const Ref<Component>& self);
  void Dispatch(const AnimationEvent& event);
  void StopState(AnimationState& state);

  std::vector<std::unique_ptr<AnimationState>> states_;
  int defaultIndex_ = -1;
};

}  // namespace engine
