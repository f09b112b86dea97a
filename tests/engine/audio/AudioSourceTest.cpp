#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    source = MakeRoot()->AddComponent<AudioSource>();
    // One second of silence at 1 kHz: easy arithmetic for the clock.
    clip = std::make_shared<AudioClip>("tone", std::vector<int16_t>(1000, 0), 1000);
    source->clip = clip;
  }
  AudioSource* source = nullptr;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, SilentBackendStillTracksPlaybackAndEnds) {
  EXPECT_TRUE(engine->GetSystem<AudioSystem>().Silent());
  source->Play();
  Frames(30, 0.01f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.3f, 1e-3f);
  Frames(80, 0.01f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsPitchSpeedsUpMuteKeepsPlaying) {
  source->loop = true;
  source->SetPitch(2.0f);
  source->SetMute(true);
  source->Play();
  Frames(30, 0.02f);  // 0.6 s at double speed = 1.2 s into a 1 s loop
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.2f, 1e-3f);
  source->SetMute(false);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound) {
  Time::SetTimeScale(0.0f);
  source->Play();
  Frames(10, 0.01f);
  EXPECT_NEAR(source->PlaybackTime(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, OneShotUsesVolumeScaleAndSourceVolume) {
  source->SetVolume(0.5f);
  source->PlayOneShot(clip, 0.45f);
  EXPECT_EQ(source->OneShotCount(), 1);
  EXPECT_FLOAT_EQ(source->LastOneShotVolume(), 0.225f);
  source->SetMute(true);
  source->PlayOneShot(clip);
  EXPECT_FLOAT_EQ(source->LastOneShotVolume(), 0.0f);
}

TEST(AudioClipTest, WavFileHasHeaderAndSamples) {
  testing_support::TempDir dir;
  AudioClip clip("c", {0, 1000, -1000}, 22050);
  std::string path = (dir.Path() / "c.wav").string();
  ASSERT_TRUE(WriteWav(path, clip));
  std::string bytes = testing_support::ReadFile(path);
  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
}

}  // namespace
