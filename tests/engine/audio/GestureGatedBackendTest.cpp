/*
 * Tests a back end that keeps voices on a clock of its own until a user gesture, then opens the
 * real device and moves them onto it. The fixture supplies a factory that counts openings and
 * hands out a recording device, plus a clock moved by hand, so positions can be checked at chosen
 * moments. The last two tests do without the fixture to cover a factory that yields no device and
 * a gesture after the back end is destroyed.
 */
#include "engine/audio/GestureGatedBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/UserGesture.h"
#include "tests/engine/audio/RecordingAudioBackend.h"

using engine::AudioClip;
using engine::GestureGatedBackend;
using testing_support::RecordingAudioBackend;

namespace {

// A gated device over a recording one, on a clock the test moves by hand.
struct GatedFixture : testing::Test {
  double now = 100.0;
  // Null until the factory has run, so a test may look into it only after a gesture or Unlock.
  std::shared_ptr<RecordingAudioBackend::Voices> device;
  int opened = 0;
  AudioClip second{"second", std::vector<int16_t>(1000, 0), 1000};  // one second long
  // Declared last so that it is destroyed first: both functions passed in use the members above
  // through this.
  std::unique_ptr<GestureGatedBackend> gated = std::make_unique<GestureGatedBackend>(
      [this]() -> std::unique_ptr<engine::AudioBackend> {
        ++opened;
        auto recording = std::make_unique<RecordingAudioBackend>();
        // The map is taken while the concrete type is still known; the caller receives only an
        // AudioBackend.
        device = recording->voices;
        return recording;
      },
      [this] { return now; });
};

TEST_F(GatedFixture, BeforeTheGestureVoicesKeepTimeSilently) {
  const unsigned int oneShot = gated->CreateVoice();
  const unsigned int music = gated->CreateVoice();
  gated->Play(oneShot, second, 0.0f, false);
  gated->Play(music, second, 0.0f, true);
  now += 0.9;
  EXPECT_TRUE(gated->IsPlaying(oneShot));
  // Now 1.1 s in total, past the one-second clip.
  now += 0.2;
  EXPECT_FALSE(gated->IsPlaying(oneShot)) << "a one-shot ends when it would have";
  EXPECT_TRUE(gated->IsPlaying(music)) << "a loop goes on";
  EXPECT_EQ(opened, 0) << "no device before the gesture";
}

TEST_F(GatedFixture, TheGestureOpensTheDeviceAndCarriesOnWherePlaybackIs) {
  const unsigned int music = gated->CreateVoice();
  const unsigned int slow = gated->CreateVoice();
  const unsigned int ended = gated->CreateVoice();
  const unsigned int stopped = gated->CreateVoice();
  gated->SetGain(music, 0.4f);
  gated->Play(music, second, 0.25f, true);
  gated->SetPitch(slow, 0.5f);
  gated->Play(slow, second, 0.0f, false);
  gated->Play(ended, second, 0.5f, false);
  gated->Play(stopped, second, 0.0f, true);
  gated->Stop(stopped);
  // After 0.9 s the loop is at 0.25 + 0.9 = 1.15, which wraps to 0.15. The slow voice has covered
  // 0.9 * 0.5 = 0.45, and the third, started at 0.5, ran out at 1.0.
  now += 0.9;

  engine::NotifyUserGesture();

  ASSERT_EQ(opened, 1);
  ASSERT_TRUE(gated->Unlocked());
  ASSERT_EQ(device->size(), 4u) << "every voice has its device voice";
  std::vector<RecordingAudioBackend::Voice> playing;
  for (const auto& [id, v] : *device) {
    if (v.playing) playing.push_back(v);
  }
  ASSERT_EQ(playing.size(), 2u) << "the ended and the stopped voice are not restarted";
  // Sorting by offset makes the order independent of the handles the device gave out: the loop at
  // 0.15 comes first, the slow voice at 0.45 second.
  std::sort(playing.begin(), playing.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  EXPECT_NEAR(playing[0].offset, 0.15f, 1e-4f) << "the loop wraps to where it is";
  EXPECT_TRUE(playing[0].loop);
  EXPECT_EQ(playing[0].gain, 0.4f);
  EXPECT_NEAR(playing[1].offset, 0.45f, 1e-4f) << "half the pitch, half the way";
  EXPECT_EQ(playing[1].pitch, 0.5f);
  EXPECT_TRUE(gated->IsPlaying(music));
  EXPECT_FALSE(gated->IsPlaying(ended));

  engine::NotifyUserGesture();
  EXPECT_EQ(opened, 1) << "the device opens once";
}

TEST_F(GatedFixture, AfterTheGestureEverythingGoesToTheDevice) {
  // Opens the device directly, without a gesture, so the voice below is created with the device
  // already there.
  gated->Unlock();
  const unsigned int voice = gated->CreateVoice();
  gated->SetGain(voice, 0.5f);
  gated->Play(voice, second, 0.1f, false);
  ASSERT_EQ(device->size(), 1u);
  EXPECT_EQ(device->begin()->second.gain, 0.5f);
  EXPECT_FLOAT_EQ(device->begin()->second.offset, 0.1f);
  EXPECT_STREQ(gated->Name(), "recording");
  gated->DestroyVoice(voice);
  EXPECT_TRUE(device->empty());
}

TEST(GestureGatedBackendTest, WithoutADeviceTheVoicesStaySilent) {
  GestureGatedBackend gated([] { return std::unique_ptr<engine::AudioBackend>(); });
  AudioClip clip{"clip", std::vector<int16_t>(1000, 0), 1000};
  const unsigned int voice = gated.CreateVoice();
  // Looped, so IsPlaying below does not depend on how much real time passes.
  gated.Play(voice, clip, 0.0f, true);
  gated.Unlock();
  // Unlocking counts as done even though the factory returned null; the voices simply stay on the
  // silent clock.
  EXPECT_TRUE(gated.Unlocked());
  EXPECT_TRUE(gated.IsPlaying(voice));
  EXPECT_STREQ(gated.Name(), "silent until the first touch");
}

TEST(GestureGatedBackendTest, AGestureAfterTheBackendIsGoneDoesNothing) {
  int opened = 0;
  {
    GestureGatedBackend gated([&] {
      ++opened;
      return std::unique_ptr<engine::AudioBackend>();
    });
  }
  engine::NotifyUserGesture();
  EXPECT_EQ(opened, 0);
}

}  // namespace
