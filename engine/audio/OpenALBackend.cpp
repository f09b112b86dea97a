/*
 * Implements the two plain back ends and the functions that make them. The OpenAL one uses source
 * names as voice handles and uploads a clip's samples the first time it is played. The silent one
 * only hands out handles. OpenOpenALBackend returns null on any failure, which leaves the caller
 * to choose the silent one.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

class OpenALBackend : public AudioBackend {
 public:
  OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~OpenALBackend() override {
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  const char* Name() const override { return "OpenAL"; }
  unsigned int CreateVoice() override {
    ALuint source = 0;
    alGenSources(1, &source);
    // OpenAL reports a failed allocation through its error state; it becomes the 0 that callers
    // read as "no voice".
    return alGetError() == AL_NO_ERROR ? source : 0;
  }
  void DestroyVoice(unsigned int voice) override {
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  void Play(unsigned int voice, AudioClip& clip, float offsetSeconds, bool loop) override {
    // The handle is kept in the clip, so later plays on any voice share one buffer.
    if (clip.bufferHandle == 0) {
      ALuint buffer = 0;
      alGenBuffers(1, &buffer);
      // The size is in bytes: two for each sample.
      alBufferData(buffer, AL_FORMAT_MONO16, clip.Samples().data(), static_cast<ALsizei>(clip.Samples().size() * 2),
                   clip.SampleRate());
      clip.bufferHandle = buffer;
    }
    // OpenAL refuses to change the buffer of a playing source, so a voice in use has to stop
    // first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(clip.bufferHandle));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // The offset refers to the attached buffer, so it is set after AL_BUFFER and before playing
    // starts.
    alSourcef(voice, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(voice);
  }
  void Stop(unsigned int voice) override { alSourceStop(voice); }
  void SetGain(unsigned int voice, float gain) override { alSourcef(voice, AL_GAIN, gain); }
  // OpenAL accepts only positive pitches; 0 and negative values become 0.01, which is nearly a
  // standstill.
  void SetPitch(unsigned int voice, float pitch) override { alSourcef(voice, AL_PITCH, pitch > 0.01f ? pitch : 0.01f); }
  bool IsPlaying(unsigned int voice) override {
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

 private:
  // Both handles are owned and released by the destructor.
  ALCdevice* device_;
  ALCcontext* context_;
};

// Handles start at 1 so that callers see a usable voice. IsPlaying says true for every voice, so
// the end of a sound has to come from the caller's own clock.
class SilentBackend : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  unsigned int CreateVoice() override { return ++next_; }
  void DestroyVoice(unsigned int) override {}
  void Play(unsigned int, AudioClip&, float, bool) override {}
  void Stop(unsigned int) override {}
  void SetGain(unsigned int, float) override {}
  void SetPitch(unsigned int, float) override {}
  bool IsPlaying(unsigned int) override { return true; }

 private:
  unsigned int next_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenALBackend() {
  // Tests and headless runs ask for silence explicitly; a device would only add noise there.
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && std::string_view(driver) == "dummy") return nullptr;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // The context may exist and still fail to become current; then it is destroyed before the device
  // is closed.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenALBackend>(device, context);
}

std::unique_ptr<AudioBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace engine
