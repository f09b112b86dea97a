#pragma once
// An audio back end for tests: plays nothing and remembers the last gain, pitch and clip each
// voice was given, where it started and whether it is playing.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace testing_support {

class RecordingAudioBackend : public engine::AudioBackend {
 public:
  struct Voice {
    float gain = 1.0f;
    float pitch = 1.0f;
    std::string clip;
    float offset = 0.0f;  // where the last Play started in the clip, in seconds
    bool loop = false;
    bool playing = false;
  };
  using Voices = std::map<unsigned int, Voice>;
  /// Every live voice by handle; shared with the test, which may outlive the engine or not.
  std::shared_ptr<Voices> voices = std::make_shared<Voices>();

  const char* Name() const override { return "recording"; }
  unsigned int CreateVoice() override {
    (*voices)[++next_] = Voice{};
    return next_;
  }
  void DestroyVoice(unsigned int voice) override { voices->erase(voice); }
  void Play(unsigned int voice, engine::AudioClip& clip, float offset, bool loop) override {
    (*voices)[voice].clip = clip.Name();
    (*voices)[voice].offset = offset;
    (*voices)[voice].loop = loop;
    (*voices)[voice].playing = true;
  }
  void Stop(unsigned int voice) override { (*voices)[voice].playing = false; }
  void SetGain(unsigned int voice, float gain) override { (*voices)[voice].gain = gain; }
  void SetPitch(unsigned int voice, float pitch) override { (*voices)[voice].pitch = pitch; }
  bool IsPlaying(unsigned int voice) override { return (*voices)[voice].playing; }

 private:
  unsigned int next_ = 0;
};

}  // namespace testing_support
