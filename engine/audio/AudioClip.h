#pragma once
// A sound: mono 16-bit samples at a sample rate. Clips are shared between sources.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
  /// Builds a clip from float samples in [-1, 1] (clamped).
  static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& samples, int sampleRate);

  const std::string& Name() const { return name_; }
  const std::vector<int16_t>& Samples() const { return samples_; }
  int SampleRate() const { return sampleRate_; }
  /// Length in seconds.
  float Length() const { return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.0f; }
  /// Backend handle (an OpenAL buffer name), 0 when not uploaded.
  unsigned int bufferHandle = 0;

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int sampleRate_;
};

/// Writes a clip as a 16-bit mono WAV file; false on failure.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine
