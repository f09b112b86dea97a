/*
 * Chooses the sound back end, steps the clocks of the registered sources and runs a pool of
 * one-shot voices. PlayOneShot takes a voice from the pool, OnTweens counts down its remaining
 * time, and FreeOneShot puts it back for the next sound. Sources are held as plain pointers, so
 * each must be removed before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/GestureGatedBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() {
#if defined(__EMSCRIPTEN__)
  // A page may make sound only after the player's first touch; until then voices keep time.
  if (!Application::IsHeadless()) backend_ = std::make_unique<GestureGatedBackend>(&OpenOpenALBackend);
#else
  if (!Application::IsHeadless()) backend_ = OpenOpenALBackend();
#endif
  // Must be read before the fallback below fills `backend_`.
  silent_ = !backend_;
  if (!backend_) backend_ = MakeSilentBackend();
  ReserveVoices();
  Log::Info(std::string("Audio: ") + backend_->Name());
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = MakeSilentBackend();
  silent_ = false;
  ReserveVoices();
  Log::Info(std::string("Audio: ") + backend_->Name());
}

AudioSystem::~AudioSystem() {
  // A one-shot voice is either in use or free, never in both lists, so each is destroyed once.
  for (const OneShot& s : oneShots_) backend_->DestroyVoice(s.voice);
  for (unsigned int v : freeVoices_) backend_->DestroyVoice(v);
}

void AudioSystem::Add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  std::erase(sources_, source);
  for (size_t i = 0; i < oneShots_.size();) {
    if (oneShots_[i].owner == source) {
      backend_->Stop(oneShots_[i].voice);
      // `i` stays put because FreeOneShot moves the last entry into this slot, and that one needs
      // checking too.
      FreeOneShot(i);
    } else {
      ++i;
    }
  }
}

void AudioSystem::ReserveVoices() {
  oneShots_.reserve(MAX_ONE_SHOTS);
  freeVoices_.reserve(MAX_ONE_SHOTS);
}

void AudioSystem::FreeOneShot(size_t index) {
  freeVoices_.push_back(oneShots_[index].voice);
  // Filling the gap with the last entry avoids shifting the rest; the order of `oneShots_` carries
  // no meaning.
  oneShots_[index] = oneShots_.back();
  oneShots_.pop_back();
}

void AudioSystem::PlayOneShot(const AudioSource* owner, AudioClip& clip, float volumeScale, float sourceGain,
                              float pitch) {
  unsigned int voice = 0;
  if (!freeVoices_.empty()) {
    voice = freeVoices_.back();
    freeVoices_.pop_back();
  } else if (oneShots_.size() < MAX_ONE_SHOTS) {
    // Reached only when no voice is free, so busy and free voices together never exceed
    // MAX_ONE_SHOTS and the reserved room suffices.
    voice = backend_->CreateVoice();
  }
  if (voice == 0) return;  // too many sounds at once: the newest is dropped, not the music
  backend_->SetGain(voice, sourceGain * volumeScale);
  backend_->SetPitch(voice, pitch);
  backend_->Play(voice, clip, 0.0f, false);
  // Time left in real seconds: a 2 s clip at pitch 2 lasts 1 s. The floor of 0.01 prevents a
  // division by zero or a negative time.
  oneShots_.push_back({owner, voice, volumeScale, clip.Length() / std::max(pitch, 0.01f)});
}

void AudioSystem::SetOneShotGain(const AudioSource* owner, float sourceGain) {
  for (const OneShot& s : oneShots_) {
    if (s.owner == owner) backend_->SetGain(s.voice, sourceGain * s.volumeScale);
  }
}

void AudioSystem::OnTweens() {
  const float dt = Time::UnscaledDeltaTime();
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
  for (size_t i = 0; i < oneShots_.size();) {
    oneShots_[i].remaining -= dt;
    // The countdown ends a one-shot, not the device's IsPlaying, so voices also come free on the
    // silent back end.
    if (oneShots_[i].remaining <= 0.0f) {
      FreeOneShot(i);
    } else {
      ++i;
    }
  }
}

}  // namespace engine
