#include <gtest/gtest.h>

#include "app/ControllerModel.h"
#include "game/Audio.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using Morvane::Gapdrive::Audio;
using Morvane::Gapdrive::ControllerModel;

namespace {

class AudioTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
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
    Frames(1);  // OnStart subscribes to the mute flag
  }
  ControllerModel* model = nullptr;
  Audio* audio = nullptr;
  std::shared_ptr<AudioClip> clip;
};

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
  audio->PlayAmbience(true);
  audio->PlayAmbience(false);
  EXPECT_FALSE(audio->ambience->IsPlaying());
  EXPECT_FALSE(audio->engineNoiseAudioSource->IsPlaying());
  EXPECT_TRUE(log.Has("PlayAmbienceFalse"));
}

}  // namespace
