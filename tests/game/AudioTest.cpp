/*
 * Drives the game's sound component against a recording backend, so each check reads source state
 * or voice records instead of listening. SetUp puts the mute model and the audio component on one
 * node, gives effects, engine noise and ambience a source each, and runs a frame before a test
 * starts. From there the tests call the component or flip the model's mute flag, then look at the
 * sources or at the voice table shared with the backend.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "game/Audio.h"
#include "model/ControllerModel.h"
#include "tests/engine/audio/RecordingAudioBackend.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using Morvane::Gapdrive::Audio;
using Morvane::Gapdrive::ControllerModel;

namespace {

class AudioTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<testing_support::RecordingAudioBackend>();
    // Taken before the backend is moved into the audio system; afterwards this shared table is the
    // fixture's way to its voices.
    voices = backend->voices;
    engine->AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    Node* root = MakeRoot();
    model = root->AddComponent<ControllerModel>();
    audio = root->AddComponent<Audio>();
    audio->source = root->AddChild("fx")->AddComponent<AudioSource>();
    audio->engineNoiseAudioSource = root->AddChild("engine")->AddComponent<AudioSource>();
    audio->ambience = root->AddChild("ambience")->AddComponent<AudioSource>();
    clip = std::make_shared<AudioClip>("c", std::vector<int16_t>(1000, 0), 1000);
    audio->engineNoiseAudioSource->clip = clip;
    audio->engineNoiseAudioSource->loop = true;
    audio->ambience->clip = clip;
    audio->ambience->loop = true;
    audio->sparks = audio->coin = clip;
    // The sources and clips are in place before this frame, and without it SetMute would reach no
    // subscriber in the tests.
    Frames(1);  // OnStart subscribes to the mute flag
  }
  /// The voice of the one-shot playing the clip named `name`, or null.
  const testing_support::RecordingAudioBackend::Voice* OneShotPlaying(const std::string& name) const {
    // Only the name and the playing flag are compared, so a loop playing the same clip would match
    // too. The result points into the live table, which is why tests look it up again after each
    // change.
    for (const auto& [handle, voice] : *voices) {
      if (voice.playing && voice.clip == name) return &voice;
    }
    return nullptr;
  }
  std::shared_ptr<testing_support::RecordingAudioBackend::Voices> voices;
  ControllerModel* model = nullptr;
  Audio* audio = nullptr;
  std::shared_ptr<AudioClip> clip;
};

// Effects go to volume 0 while loops keep their volume and set the mute flag. The playback time
// must move on during the five muted frames, which a stop and restart would not guarantee.
TEST_F(AudioTest, MuteSilencesEffectsByVolumeAndLoopsByMutingWithoutStopping) {
  audio->PlayAmbience(true);
  Frames(10, 0.01f);
  const float before = audio->ambience->PlaybackTime();
  model->SetMute(true);
  EXPECT_EQ(audio->source->Volume(), 0.0f);
  EXPECT_TRUE(audio->ambience->Mute());
  EXPECT_TRUE(audio->engineNoiseAudioSource->Mute());
  EXPECT_TRUE(audio->ambience->IsPlaying());
  Frames(5, 0.01f);
  model->SetMute(false);
  EXPECT_EQ(audio->source->Volume(), 1.0f);
  EXPECT_FALSE(audio->ambience->Mute());
  EXPECT_GT(audio->ambience->PlaybackTime(), before);
  EXPECT_TRUE(log.Has("PlayAmbienceTrue"));
}

// The fraction is clamped to 0..1 and then blends the two pitches: 0.25 gives 0.5 + 0.25 * (1.5 -
// 0.5) = 0.75, while -1 and 3 land on the ends.
TEST_F(AudioTest, EnginePitchFollowsTheClampedSpeedFraction) {
  struct Case {
    float fraction;
    float pitch;
  };
  audio->minimumEngineNoisePitch = 0.5f;
  audio->maximumEngineNoisePitch = 1.5f;
  for (Case c : {Case{-1.0f, 0.5f}, Case{0.0f, 0.5f}, Case{0.25f, 0.75f}, Case{1.0f, 1.5f}, Case{3.0f, 1.5f}}) {
    audio->SetEngineNoisePitch(c.fraction);
    EXPECT_FLOAT_EQ(audio->engineNoiseAudioSource->Pitch(), c.pitch) << c.fraction;
  }
}

TEST_F(AudioTest, SparksPlayQuieterThanOtherEffects) {
  audio->Coin();
  EXPECT_FLOAT_EQ(audio->source->LastOneShotVolume(), 1.0f);
  audio->Sparks();
  EXPECT_FLOAT_EQ(audio->source->LastOneShotVolume(), 0.45f);
  EXPECT_EQ(audio->source->OneShotCount(), 2);
}

TEST_F(AudioTest, AmbienceStopsAndRestartsAtANewPoint) {
  // A fixed seed makes the sequence of starting points repeatable.
  engine::Random::InitState(3);
  audio->PlayAmbience(true);
  Frames(10, 0.01f);
  audio->PlayAmbience(false);
  EXPECT_FALSE(audio->ambience->IsPlaying());
  EXPECT_FALSE(audio->engineNoiseAudioSource->IsPlaying());
  EXPECT_TRUE(log.Has("PlayAmbienceFalse"));

  // Every start picks its own point of the clip, not the start and not the last one again.
  std::vector<float> starts;
  for (int i = 0; i < 20; ++i) {
    audio->PlayAmbience(true);
    EXPECT_TRUE(audio->ambience->IsPlaying());
    EXPECT_TRUE(audio->engineNoiseAudioSource->IsPlaying());
    // Read with no frame in between, so this is the starting point itself.
    const float at = audio->ambience->PlaybackTime();
    EXPECT_GE(at, 0.0f);
    EXPECT_LT(at, clip->Length());
    if (!starts.empty()) {
      EXPECT_NE(at, starts.back());
    }
    starts.push_back(at);
    audio->PlayAmbience(false);
  }
  const auto [lowest, highest] = std::minmax_element(starts.begin(), starts.end());
  // Differing neighbours alone could all lie close together; the spread must cover more than half
  // of the clip.
  EXPECT_GT(*highest - *lowest, 0.5f * clip->Length());
}

TEST_F(AudioTest, MutingSilencesAnEffectThatIsAlreadyPlaying) {
  audio->Coin();
  ASSERT_NE(OneShotPlaying("c"), nullptr);
  model->SetMute(true);
  ASSERT_NE(OneShotPlaying("c"), nullptr);  // it keeps playing, silenced by volume
  // The gain is read from the voice, since the effect began before the mute and must still follow
  // the source's volume.
  EXPECT_FLOAT_EQ(OneShotPlaying("c")->gain, 0.0f);
  model->SetMute(false);
  EXPECT_FLOAT_EQ(OneShotPlaying("c")->gain, 1.0f);
}

TEST_F(AudioTest, DestroyedSourcesReadEmptyAndPlayNothing) {
  engine::Destroy(audio->source->GetNode());
  engine::Destroy(audio->engineNoiseAudioSource->GetNode());
  engine::Destroy(audio->ambience->GetNode());
  // From here on the component holds references to dead sources, which must test false, and every
  // call below has to cope with that.
  Frames(2);  // the sources' memory is gone after the frame
  EXPECT_FALSE(audio->source);
  EXPECT_FALSE(audio->engineNoiseAudioSource);
  EXPECT_FALSE(audio->ambience);
  audio->Coin();
  audio->Sparks();
  model->SetMute(true);
  audio->PlayAmbience(true);
  audio->SetEngineNoisePitch(0.5f);
  // All sounds here share clip "c", so null rules out a playing loop as well as an effect.
  EXPECT_EQ(OneShotPlaying("c"), nullptr);
}

}  // namespace
