/*
 * Applies the player model's mute flag to three separate sources and passes the named effects
 * through PlayOnce. OnStart finds the model, applies the current flag and subscribes, so later
 * changes come back through the same MuteChanged. Each source is tested for empty where it is
 * used, so a missing one drops its own sound and leaves the others working.
 */
#include "game/Audio.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/ControllerModel.h"

namespace Morvane::Gapdrive {

void Audio::OnStart() {
  if (!model && engine::Engine::HasInstance()) model = engine::Engine::Instance().FindObjectOfType<ControllerModel>(true);
  // Applied once before subscribing, so a game that starts muted does not wait for a change.
  MuteChanged();
  if (ControllerModel* m = model.Get()) {
    m->MuteChanged.Add(this, &Audio::MuteChanged);
    subscribed_ = m;
  }
}

void Audio::OnDestroy() {
  // The raw pointer is only compared, never followed, so a model destroyed earlier does no harm
  // here.
  if (ControllerModel* m = model.Get(); m && m == subscribed_) m->MuteChanged.Remove(this, &Audio::MuteChanged);
  subscribed_ = nullptr;
}

bool Audio::Muted() const {
  ControllerModel* m = model.Get();
  // Without a model the sound stays on.
  return m && m->Muted();
}

void Audio::MuteChanged() {
  const bool muted = Muted();
  // Effects already playing follow the source's volume, so muting silences them at once.
  if (engine::AudioSource* fx = source.Get()) fx->SetVolume(muted ? 0.0f : 1.0f);
  if (engine::AudioSource* noise = engineNoiseAudioSource.Get()) noise->SetMute(muted);
  if (engine::AudioSource* city = ambience.Get()) city->SetMute(muted);
}

void Audio::PlayAmbience(bool play) {
  engine::Log::Info(std::string("PlayAmbience") + (play ? "True" : "False"));
  engine::AudioSource* noise = engineNoiseAudioSource.Get();
  engine::AudioSource* city = ambience.Get();
  if (play) {
    if (noise) noise->Play();
    if (city) {
      // Without a clip there is no length to draw from; Play is still called.
      if (city->clip) city->SetPlaybackTime(engine::Random::Range(0.0f, city->clip->Length()));
      city->Play();
    }
  } else {
    if (noise) noise->Stop();
    if (city) city->Stop();
  }
}

void Audio::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale) {
  if (engine::AudioSource* fx = source.Get()) fx->PlayOneShot(clip, volumeScale);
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
  engine::AudioSource* noise = engineNoiseAudioSource.Get();
  if (!noise) return;
  float t = std::clamp(percentage, 0.0f, 1.0f);
  // With the default limits, 0.5 gives 0.6 + 1.0 * 0.5 = 1.1.
  noise->SetPitch(minimumEngineNoisePitch + (maximumEngineNoisePitch - minimumEngineNoisePitch) * t);
}

}  // namespace Morvane::Gapdrive
