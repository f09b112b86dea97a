#pragma once
// A sound: mono 16-bit samples at a sample rate. Clips are shared between sources.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
  /// Builds a clip from float samples in [-1, 1] (clamped).
  static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& samples, int sampleRate);
  /// A clip whose float samples `synthesise` makes the first time anything needs them (its
  /// samples, its length, or MakeSamples), so that sounds made in code can be handed out at
  /// once and made later, one at a time.
  static std::shared_ptr<AudioClip> Deferred(std::string name, std::function<std::vector<float>()> synthesise, int sampleRate);

  const std::string& Name() const { return name_; }
  const std::vector<int16_t>& Samples() const {
    MakeSamples();
    return samples_;
  }
  int SampleRate() const { return sampleRate_; }
  /// Length in seconds.
  float Length() const { return sampleRate_ > 0 ? static_cast<float>(Samples().size()) / sampleRate_ : 0.0f; }
  /// Makes the samples of a deferred clip now; false when there was nothing left to make.
  bool MakeSamples() const;
  /// False while a deferred clip's samples are still to be made.
  bool HasSamples() const { return !synthesise_; }
  /// Backend handle (an OpenAL buffer name), 0 when not uploaded.
  unsigned int bufferHandle = 0;

 private:
  std::string name_;
  mutable std::vector<int16_t> samples_;
  mutable std::function<std::vector<float>()> synthesise_;  // set while the samples are deferred
  int sampleRate_;
};

/// Writes a clip as a 16-bit mono WAV file; false on failure.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine
