#include "game/Audio.h"

#include <algorithm>

#include "app/ControllerModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Morvane::Gapdrive {

void Audio::OnStart() {
  if (!model && engine::Engine::HasInstance()) model = engine::Engine::Instance().FindObjectOfType<ControllerModel>(true);
  MuteChanged();
  if (ControllerModel* m = model.Get()) {
    m->MuteChanged.Add(this, &Audio::MuteChanged);
    subscribed_ = m;
  }
}

void Audio::OnDestroy() {
  if (ControllerModel* m = model.Get(); m && m == subscribed_) m->MuteChanged.Remove(this, &Audio::MuteChanged);
  subscribed_ = nullptr;
}

bool Audio::Muted() const {
  ControllerModel* m = model.Get();
  return m && m->Muted();
}

void Audio::MuteChanged() {
  const bool muted = Muted();
  if (source) source->SetVolume(muted ? 0.0f : 1.0f);
  if (engineNoiseAudioSource) engineNoiseAudioSource->SetMute(muted);
  if (ambience) ambience->SetMute(muted);
}

void Audio::PlayAmbience(bool play) {
  engine::Log::Info(std::string("PlayAmbience") + (play ? "True" : "False"));
  if (play) {
    if (engineNoiseAudioSource) engineNoiseAudioSource->Play();
    if (ambience) {
      if (ambience->clip) ambience->SetPlaybackTime(engine::Random::Range(0.0f, ambience->clip->Length()));
      ambience->Play();
    }
  } else {
    if (engineNoiseAudioSource) engineNoiseAudioSource->Stop();
    if (ambience) ambience->Stop();
  }
}

void Audio::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale) {
  if (source) source->PlayOneShot(clip, volumeScale);
}

void Audio::NearMiss() { PlayOnce(nearMiss); }
void Audio::Tap() { PlayOnce(tap); }
void Audio::Crash() { PlayOnce(crash); }
void Audio::Completed() { PlayOnce(completed); }
void Audio::UnlockCar() { PlayOnce(unlock); }
void Audio::Coin() { PlayOnce(coin); }
void Audio::Roulette() { PlayOnce(roulette); }
void Audio::Sparks() { PlayOnce(sparks, 0.45f); }

void Audio::SetEngineNoisePitch(float percentage) {
  if (!engineNoiseAudioSource) return;
  float t = std::clamp(percentage, 0.0f, 1.0f);
  engineNoiseAudioSource->SetPitch(minimumEngineNoisePitch + (maximumEngineNoisePitch - minimumEngineNoisePitch) * t);
}

}  // namespace Morvane::Gapdrive
