/*
 * Records the state of each voice under an id of its own and forwards calls to the real device
 * once that is open. Before then, Play notes the clip, offset and start time, from which Position
 * works out where the voice would be by now. Unlock opens the device and transfers these records
 * to it. Callers keep the same ids throughout, so they need not know when the change happens.
 */
#include "engine/audio/GestureGatedBackend.h"

#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/UserGesture.h"

namespace engine {

// Lives apart from the back end so that the gesture callback can refer to it weakly.
struct GestureGatedBackend::State {
  struct Voice {
    // Not owned: the clip must stay alive while its voice plays, since Unlock and Position read
    // it.
    AudioClip* clip = nullptr;
    double startedAt = 0.0;
    float offset = 0.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    unsigned int device = 0;  // the real device's voice, once unlocked
  };
  Opener open;
  Clock clock;
  std::unique_ptr<AudioBackend> device;
  bool unlocked = false;
  std::unordered_map<unsigned int, Voice> voices;
  unsigned int nextVoice = 1;

  Voice* Find(unsigned int id) {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }
  /// The real device when it holds a voice for `v`, which then follows every call.
  AudioBackend* DeviceOf(const Voice& v) const { return device && v.device != 0 ? device.get() : nullptr; }

  /// Where a silent voice is in its clip now; negative once a one-shot has ended.
  float Position(const Voice& v) const {
    const float length = v.clip ? v.clip->Length() : 0.0f;
    // Offset 1 s, started 2 s ago at pitch 1.5 gives 4 s; in a looping 3 s clip that is 1 s, and
    // without the loop the voice has ended.
    float position = v.offset + static_cast<float>(clock() - v.startedAt) * v.pitch;
    if (v.loop && length > 0.0f) return std::fmod(position, length);
    return position < length ? position : -1.0f;
  }

  void Unlock() {
    if (unlocked) return;
    // Set before opening, so a device that fails to open is not tried again.
    unlocked = true;
    device = open ? open() : nullptr;
    if (!device) {
      Log::Warning("Audio: no sound device after the first touch; the game stays silent");
      return;
    }
    for (auto& [id, v] : voices) {
      v.device = device->CreateVoice();
      // The voice keeps its id and its record but stays silent, as DeviceOf returns null for it.
      if (v.device == 0) continue;
      // Gain and pitch go first, so a muted voice is not heard for a moment when Play starts it.
      device->SetGain(v.device, v.gain);
      device->SetPitch(v.device, v.pitch);
      if (!v.playing || !v.clip) continue;
      const float position = Position(v);
      // A negative position marks a one-shot that ended during the wait; starting it now would
      // play a stale sound.
      if (position >= 0.0f) device->Play(v.device, *v.clip, position, v.loop);
    }
    Log::Info(std::string("Audio: ") + device->Name() + " after the first touch");
  }
};

GestureGatedBackend::GestureGatedBackend(Opener open, Clock clock) : state_(std::make_shared<State>()) {
  state_->open = std::move(open);
  // Steady time does not jump when the system clock is set, which would shift every position.
  state_->clock = clock ? std::move(clock) : Clock([] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  });
  // The weak pointer lets a gesture that comes after the back end is gone do nothing.
  OnNextUserGesture([weak = std::weak_ptr<State>(state_)] {
    if (auto state = weak.lock()) state->Unlock();
  });
}

GestureGatedBackend::~GestureGatedBackend() {
  if (!state_->device) return;
  // Device voices are released while the device still exists; it goes with `state_` afterwards.
  for (auto& [id, v] : state_->voices) {
    if (v.device != 0) state_->device->DestroyVoice(v.device);
  }
}

void GestureGatedBackend::Unlock() { state_->Unlock(); }

bool GestureGatedBackend::Unlocked() const { return state_->unlocked; }

const char* GestureGatedBackend::Name() const {
  return state_->device ? state_->device->Name() : "silent until the first touch";
}

unsigned int GestureGatedBackend::CreateVoice() {
  // Ids count up from 1, because 0 tells the caller that no voice is available.
  const unsigned int id = state_->nextVoice++;
  State::Voice& v = state_->voices[id];
  if (state_->device) {
    v.device = state_->device->CreateVoice();
    // Once the device is open its refusal is passed on, and the record is dropped again. Before
    // that, creating a voice needs no device and succeeds.
    if (v.device == 0) {
      state_->voices.erase(id);
      return 0;
    }
  }
  return id;
}

void GestureGatedBackend::DestroyVoice(unsigned int voice) {
  State::Voice* v = state_->Find(voice);
  if (!v) return;
  if (AudioBackend* device = state_->DeviceOf(*v)) device->DestroyVoice(v->device);
  state_->voices.erase(voice);
}

void GestureGatedBackend::Play(unsigned int voice, AudioClip& clip, float offsetSeconds, bool loop) {
  State::Voice* v = state_->Find(voice);
  if (!v) return;
  // Noted with or without a device; Unlock later resumes the voice from these fields.
  v->clip = &clip;
  v->offset = offsetSeconds;
  v->loop = loop;
  v->playing = true;
  v->startedAt = state_->clock();
  if (AudioBackend* device = state_->DeviceOf(*v)) device->Play(v->device, clip, offsetSeconds, loop);
}

void GestureGatedBackend::Stop(unsigned int voice) {
  State::Voice* v = state_->Find(voice);
  if (!v) return;
  v->playing = false;
  if (AudioBackend* device = state_->DeviceOf(*v)) device->Stop(v->device);
}

void GestureGatedBackend::SetGain(unsigned int voice, float gain) {
  State::Voice* v = state_->Find(voice);
  if (!v) return;
  v->gain = gain;
  if (AudioBackend* device = state_->DeviceOf(*v)) device->SetGain(v->device, gain);
}

void GestureGatedBackend::SetPitch(unsigned int voice, float pitch) {
  State::Voice* v = state_->Find(voice);
  if (!v) return;
  v->pitch = pitch;
  if (AudioBackend* device = state_->DeviceOf(*v)) device->SetPitch(v->device, pitch);
}

bool GestureGatedBackend::IsPlaying(unsigned int voice) {
  const State::Voice* v = state_->Find(voice);
  if (!v) return false;
  // With a device open its answer counts, and a voice it could not supply reads as not playing.
  // Until then the recorded clock decides.
  if (state_->device) return v->device != 0 && state_->device->IsPlaying(v->device);
  return v->playing && state_->Position(*v) >= 0.0f;
}

}  // namespace engine
