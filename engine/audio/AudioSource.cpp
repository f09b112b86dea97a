/*
 * Keeps the playback clock of one source and passes its changes on to a backend voice. `time_` and
 * `playing_` are the truth for callers: Advance moves them and ends the clip without asking the
 * device. OnEnable registers the source and obtains the voice, OnDisable stops and unregisters it,
 * and OnDestroy gives the voice back. Without an engine the backend calls are skipped and the
 * state still changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {
AudioSystem* Sound() { return Engine::HasInstance() ? &Engine::Instance().GetSystem<AudioSystem>() : nullptr; }
}  // namespace

void AudioSource::OnEnable() {
  if (AudioSystem* s = Sound()) {
    s->Add(this);
    // The voice outlives a disable, so enabling again reuses it.
    if (voice_ == 0) voice_ = s->Backend().CreateVoice();
    ApplyGain();
    s->Backend().SetPitch(voice_, pitch_);
  }
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* s = Sound()) s->Remove(this);
}

void AudioSource::OnDestroy() {
  AudioSystem* s = Sound();
  // Remove also ends this source's one-shots, which play on voices of the system and not on
  // `voice_`.
  if (s) s->Remove(this);
  if (s && voice_ != 0) s->Backend().DestroyVoice(voice_);
  voice_ = 0;
}

void AudioSource::ApplyGain() {
  AudioSystem* s = Sound();
  if (!s) return;
  const float gain = mute_ ? 0.0f : volume_;
  if (voice_ != 0) s->Backend().SetGain(voice_, gain);
  // One-shots already playing follow the volume and mute too: muting silences them at once.
  s->SetOneShotGain(this, gain);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (AudioSystem* s = Sound(); s && voice_ != 0) s->Backend().SetPitch(voice_, pitch_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioSource::SetPlaybackTime(float seconds) {
  const float length = clip ? clip->Length() : 0.0f;
  // Negative positions become 0 and later ones wrap: 7 s in a 3 s clip is 1 s.
  time_ = length > 0.0f ? std::fmod(std::max(0.0f, seconds), length) : 0.0f;
  if (playing_ && clip) {
    if (AudioSystem* s = Sound(); s && voice_ != 0) s->Backend().Play(voice_, *clip, time_, loop);
  }
}

void AudioSource::Play() {
  if (!clip) return;
  if (time_ >= clip->Length()) time_ = 0.0f;
  playing_ = true;
  if (AudioSystem* s = Sound(); s && voice_ != 0) {
    ApplyGain();
    s->Backend().Play(voice_, *clip, time_, loop);
  }
}

void AudioSource::Stop() {
  if (playing_) {
    if (AudioSystem* s = Sound(); s && voice_ != 0) s->Backend().Stop(voice_);
  }
  // Cleared even without a voice, so the next Play starts at 0.
  playing_ = false;
  time_ = 0.0f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  lastOneShot_ = oneShot;
  lastOneShotVolume_ = (mute_ ? 0.0f : volume_) * volumeScale;
  ++oneShotCount_;
  if (AudioSystem* s = Sound()) s->PlayOneShot(this, *oneShot, volumeScale, mute_ ? 0.0f : volume_, pitch_);
}

void AudioSource::Advance(float dt) {
  if (!playing_ || !clip) return;
  const float length = clip->Length();
  // A negative pitch holds the clock still instead of running it backwards; pitch 2 moves it 0.032
  // s in a 0.016 s step.
  time_ += dt * std::max(pitch_, 0.0f);
  if (time_ >= length) {
    if (loop && length > 0.0f) {
      // Keeps the overshoot, so loops do not drift: 3.02 s in a 3 s clip continues at 0.02 s.
      time_ = std::fmod(time_, length);
    } else {
      playing_ = false;
      time_ = 0.0f;
    }
  }
}

}  // namespace engine
