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
  ~AudioSystem() override;

  AudioBackend& Backend() { return *backend_; }
  bool Silent() const { return silent_; }
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  /// Starts a one-shot on a free voice at `gain`.
  void PlayOneShot(AudioClip& clip, float gain, float pitch);
  void OnTweens() override;

 private:
  struct OneShot {
    unsigned int voice;
    float remaining;
  };
  std::unique_ptr<AudioBackend> backend_;
  bool silent_ = true;
  std::vector<AudioSource*> sources_;
  std::vector<OneShot> oneShots_;
  std::vector<unsigned int> freeVoices_;
};

}  // namespace engine
