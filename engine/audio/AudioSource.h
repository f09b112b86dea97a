#pragma once
// A sound source on a node: one clip with volume, pitch, loop and mute, plus one-shots layered
// on top. Playback time is tracked by the audio system whatever the back end, so a silent run
// behaves like an audible one (a muted source keeps playing and keeps its place).

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnEnable = false;

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  /// Playback position in seconds within the clip.
  float PlaybackTime() const { return time_; }
  /// Moves the playback position (wrapped into the clip); a playing source continues there.
  void SetPlaybackTime(float seconds);

  /// Starts the clip from the current playback position (from the start after it ended).
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Plays `oneShot` once on top of the main clip, at volume × `volumeScale`. While it plays it
  /// follows later volume and mute changes; disabling the source stops it.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  /// The clip of the most recent one-shot and how many have been started (for tests and logs).
  const std::shared_ptr<AudioClip>& LastOneShot() const { return lastOneShot_; }
  float LastOneShotVolume() const { return lastOneShotVolume_; }
  int OneShotCount() const { return oneShotCount_; }
  /// Advances the clock by `dt` real seconds (called by the audio system).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyGain();
  unsigned int voice_ = 0;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  float time_ = 0.0f;
  bool playing_ = false;
  std::shared_ptr<AudioClip> lastOneShot_;
  float lastOneShotVolume_ = 0.0f;
  int oneShotCount_ = 0;
};

}  // namespace engine
