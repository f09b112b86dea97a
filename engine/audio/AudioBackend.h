#pragma once
// What the audio system needs from a sound device. The OpenAL back end plays for real; the
// silent back end is used when no device opens (tests, servers) and plays nothing.

#include <memory>

namespace engine {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  /// Creates a voice; returns a handle > 0, or 0 when none is available.
  virtual unsigned int CreateVoice() = 0;
  virtual void DestroyVoice(unsigned int voice) = 0;
  virtual void Play(unsigned int voice, AudioClip& clip, float offsetSeconds, bool loop) = 0;
  virtual void Stop(unsigned int voice) = 0;
  virtual void SetGain(unsigned int voice, float gain) = 0;
  virtual void SetPitch(unsigned int voice, float pitch) = 0;
  /// Whether the device still plays the voice (the system's own clock decides for silent).
  virtual bool IsPlaying(unsigned int voice) = 0;
};

/// The OpenAL back end, or null when no device can be opened.
std::unique_ptr<AudioBackend> OpenOpenALBackend();
/// A back end that accepts everything and plays nothing.
std::unique_ptr<AudioBackend> MakeSilentBackend();

}  // namespace engine
