#pragma once
// Owns the sound device (OpenAL, or silence when none opens or the run is headless), the voices
// of one-shots, and the clock of every playing source.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  AudioSystem();
  /// Plays through `backend` (tests hand in one that records what it is asked).
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  AudioBackend& Backend() { return *backend_; }
  bool Silent() const { return silent_; }
  void Add(AudioSource* source);
  /// Stops following `source` and stops the one-shots it started.
  void Remove(AudioSource* source);
  /// Starts a one-shot of `owner` on a free voice at `sourceGain` × `volumeScale`. The voice
  /// keeps following the owner's gain (SetOneShotGain) until the clip ends.
  void PlayOneShot(const AudioSource* owner, AudioClip& clip, float volumeScale, float sourceGain, float pitch);
  /// Sets the gain of every one-shot of `owner` still playing to `sourceGain` × its scale.
  void SetOneShotGain(const AudioSource* owner, float sourceGain);
  /// One-shots still playing (for tests and logs).
  size_t PlayingOneShots() const { return oneShots_.size(); }
  void OnTweens() override;

 private:
  /// One-shot voices at most; a sound beyond them is dropped.
  static constexpr size_t MAX_ONE_SHOTS = 24;
  struct OneShot {
    const AudioSource* owner;
    unsigned int voice;
    float volumeScale;
    float remaining;
  };
  void FreeOneShot(size_t index);
  /// Room for every voice up front, so playing and ending one-shots never allocates.
  void ReserveVoices();
  std::unique_ptr<AudioBackend> backend_;
  bool silent_ = true;
  std::vector<AudioSource*> sources_;
  std::vector<OneShot> oneShots_;
  std::vector<unsigned int> freeVoices_;
};

}  // namespace engine
