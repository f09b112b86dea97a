/*
 * Tests audio sources in two settings: on a silent back end, where only the playback clock can be
 * observed, and on a recording back end, where the gain given to each voice can be read. Frames
 * with an explicit step move the clock, and every clip used for playback lasts one second, so
 * positions follow from frames times step. A separate test at the end writes a clip to disk and
 * checks the WAV bytes.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/RecordingAudioBackend.h"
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
  // 30 steps of 0.01 s put playback at 0.3 s; the 80 below bring the total to 1.1 s, past the end
  // of the clip.
  Frames(30, 0.01f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.3f, 1e-3f);
  Frames(80, 0.01f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsPitchSpeedsUpMuteKeepsPlaying) {
  source->loop = true;
  source->SetPitch(2.0f);
  // Muting must silence without pausing: the position checked below only comes out right if the
  // clock runs on while muted.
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
  // Ten steps of 0.01 s still count in full at time scale 0, because sound follows real time.
  EXPECT_NEAR(source->PlaybackTime(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, OneShotUsesVolumeScaleAndSourceVolume) {
  source->SetVolume(0.5f);
  source->PlayOneShot(clip, 0.45f);
  EXPECT_EQ(source->OneShotCount(), 1);
  // The two volumes multiply: 0.5 * 0.45 = 0.225.
  EXPECT_FLOAT_EQ(source->LastOneShotVolume(), 0.225f);
  source->SetMute(true);
  source->PlayOneShot(clip);
  EXPECT_FLOAT_EQ(source->LastOneShotVolume(), 0.0f);
}

// One-shots through a back end that records each voice, to see what a listener would hear.
class OneShotTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<testing_support::RecordingAudioBackend>();
    // The voice map has to be taken before the back end is moved into the audio system; sharing it
    // keeps it readable from the test afterwards.
    voices = backend->voices;
    engine->AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    engine::Node* root = MakeRoot();
    source = root->AddChild("fx")->AddComponent<AudioSource>();
    other = root->AddChild("other")->AddComponent<AudioSource>();
  }
  /// The voice playing the clip named `name`, or null.
  const testing_support::RecordingAudioBackend::Voice* Playing(const std::string& name) const {
    for (const auto& [handle, voice] : *voices) {
      if (voice.playing && voice.clip == name) return &voice;
    }
    return nullptr;
  }
  std::shared_ptr<testing_support::RecordingAudioBackend::Voices> voices;
  AudioSource* source = nullptr;
  AudioSource* other = nullptr;
  std::shared_ptr<AudioClip> shot = std::make_shared<AudioClip>("shot", std::vector<int16_t>(1000, 0), 1000);
  std::shared_ptr<AudioClip> blip = std::make_shared<AudioClip>("blip", std::vector<int16_t>(1000, 0), 1000);
};

TEST_F(OneShotTest, APlayingOneShotFollowsItsSourcesVolumeAndMute) {
  struct Step {
    const char* what;
    bool mute;
    float volume;
    float gain;
  };
  source->PlayOneShot(shot, 0.45f);
  ASSERT_NE(Playing("shot"), nullptr);
  EXPECT_FLOAT_EQ(Playing("shot")->gain, 0.45f);
  // Unmuting must bring back the shot's own scale of 0.45, not 1, and half volume then gives 0.5 *
  // 0.45 = 0.225.
  for (const Step& step : {Step{"muted", true, 1.0f, 0.0f}, Step{"unmuted", false, 1.0f, 0.45f},
                           Step{"half volume", false, 0.5f, 0.225f}, Step{"volume 0", false, 0.0f, 0.0f}}) {
    source->SetMute(step.mute);
    source->SetVolume(step.volume);
    // Four such frames take 0.04 s in all, so the one-second shot cannot end during the loop.
    Frames(1, 0.01f);
    const auto* voice = Playing("shot");
    ASSERT_NE(voice, nullptr) << step.what;  // silenced by gain, still playing
    EXPECT_FLOAT_EQ(voice->gain, step.gain) << step.what;
  }
}

TEST_F(OneShotTest, OnlyTheOwnersOneShotsFollowAndAFinishedOneIsLeftAlone) {
  source->PlayOneShot(shot);
  other->PlayOneShot(blip);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(Playing("shot")->gain, 0.0f);
  EXPECT_FLOAT_EQ(Playing("blip")->gain, 1.0f);
  Frames(120, 0.01f);  // both one-second clips have ended and their voices are free again
  // The recording back end never ends a voice by itself, so this count drops to 0 only if the
  // audio system tracks the clip's length.
  EXPECT_EQ(engine->GetSystem<AudioSystem>().PlayingOneShots(), 0u);
  // This shot may get the voice that source's finished shot used. If source still held on to that
  // voice, its volume of 0.2 would replace the 0.5 expected here.
  other->PlayOneShot(blip, 0.5f);
  source->SetMute(false);
  source->SetVolume(0.2f);
  EXPECT_FLOAT_EQ(Playing("blip")->gain, 0.5f);
}

TEST_F(OneShotTest, DisablingTheSourceStopsItsOneShots) {
  source->PlayOneShot(shot);
  source->SetEnabled(false);
  // No frame runs in between: disabling must stop the voice at once.
  EXPECT_EQ(Playing("shot"), nullptr);
  EXPECT_EQ(engine->GetSystem<AudioSystem>().PlayingOneShots(), 0u);
}

TEST(AudioClipTest, WavFileHasHeaderAndSamples) {
  testing_support::TempDir dir;
  AudioClip clip("c", {0, 1000, -1000}, 22050);
  std::string path = (dir.Path() / "c.wav").string();
  ASSERT_TRUE(WriteWav(path, clip));
  std::string bytes = testing_support::ReadFile(path);
  // A 44-byte header, then three 16-bit samples of two bytes each.
  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // Bytes 4 to 7 hold the RIFF size and are skipped here.
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
}

}  // namespace
