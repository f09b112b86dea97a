#pragma once
// The game scene's sound player: one source for one-shot effects, a looping engine noise whose
// pitch follows the speed, and a looping city ambience. Follows the player's mute setting.

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Morvane::Gapdrive {

class ControllerModel;

class Audio : public engine::Component {
 public:
  // Set in the scene. Not owned: each reads empty once its source is destroyed.
  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::AudioSource> engineNoiseAudioSource;
  engine::Ref<engine::AudioSource> ambience;
  std::shared_ptr<engine::AudioClip> tap, nearMiss, crash, completed, sparks, roulette, unlock, coin;
  float minimumEngineNoisePitch = 0.6f;
  float maximumEngineNoisePitch = 1.6f;
  /// The player model whose mute flag is followed; found in the loaded scenes when not set.
  engine::Ref<ControllerModel> model;

  void OnStart() override;
  void OnDestroy() override;

  /// Applies the mute flag: effects by volume, engine noise and ambience by muting.
  void MuteChanged();
  /// Starts (engine noise, and the ambience at a random point of its clip) or stops both.
  void PlayAmbience(bool play);
  void NearMiss();
  void Tap();
  void Crash();
  void Completed();
  void UnlockCar();
  void Coin();
  void Roulette();
  /// Plays the sparks at 0.45 of full volume.
  void Sparks();
  /// Engine pitch for a speed fraction; the fraction is clamped to [0, 1].
  void SetEngineNoisePitch(float percentage);

 private:
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale = 1.0f);
  bool Muted() const;
  ControllerModel* subscribed_ = nullptr;
};

}  // namespace Morvane::Gapdrive
