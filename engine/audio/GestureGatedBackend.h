#pragma once
// A sound device that may open only after the player's first gesture (browsers allow a page to
// make sound only from then on). Until the gesture every voice plays silently and keeps its
// own time, so one-shots end when they would have and music knows where it is; at the gesture
// the real device opens and every voice still playing carries on there from its position.

#include <functional>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class GestureGatedBackend : public AudioBackend {
 public:
  using Opener = std::function<std::unique_ptr<AudioBackend>()>;
  using Clock = std::function<double()>;  // seconds

  /// `open` makes the real device (null when none opens: the voices then stay silent). The
  /// clock is steady time unless a test hands in its own.
  explicit GestureGatedBackend(Opener open, Clock clock = {});
  ~GestureGatedBackend() override;

  /// Opens the real device and moves the voices to it; called at the first gesture, and by
  /// tests. Does nothing once done.
  void Unlock();
  bool Unlocked() const;

  const char* Name() const override;
  unsigned int CreateVoice() override;
  void DestroyVoice(unsigned int voice) override;
  void Play(unsigned int voice, AudioClip& clip, float offsetSeconds, bool loop) override;
  void Stop(unsigned int voice) override;
  void SetGain(unsigned int voice, float gain) override;
  void SetPitch(unsigned int voice, float pitch) override;
  bool IsPlaying(unsigned int voice) override;

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the gesture listener, which may outlive us
};

}  // namespace engine
