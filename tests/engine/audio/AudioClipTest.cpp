#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// A deferred clip is synthesised once, by whatever first needs its samples or its length, and
// holds what FromFloat would have made of the same samples.
TEST(AudioClipTest, DeferredSamplesAreMadeOnceByWhateverNeedsThemFirst) {
  const std::vector<float> wave = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 0.25f};
  const auto eager = AudioClip::FromFloat("wave", wave, 6);
  struct Case {
    const char* name;
    std::function<void(const AudioClip&)> firstUse;
  };
  const std::vector<Case> cases = {
      {"its length", [](const AudioClip& c) { EXPECT_FLOAT_EQ(c.Length(), 1.0f); }},
      {"its samples", [](const AudioClip& c) { EXPECT_EQ(c.Samples().size(), 6u); }},
      {"making them", [](const AudioClip& c) { EXPECT_TRUE(c.MakeSamples()); }},
  };
  for (const Case& c : cases) {
    int made = 0;
    const auto clip = AudioClip::Deferred("wave", [&] {
      ++made;
      return wave;
    }, 6);
    EXPECT_FALSE(clip->HasSamples()) << c.name;
    EXPECT_EQ(made, 0) << c.name;
    c.firstUse(*clip);
    EXPECT_TRUE(clip->HasSamples()) << c.name;
    EXPECT_EQ(clip->Samples(), eager->Samples()) << c.name;
    EXPECT_FALSE(clip->MakeSamples()) << c.name;
    EXPECT_EQ(made, 1) << c.name;
  }
}

}  // namespace
