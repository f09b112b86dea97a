#include "content/AssetWarmUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/sounds/Sounds.h"
#include "content/ui/LevelEndMedia.h"
#include "content/ui/SdfCanvas.h"
#include "content/ui/UiSprites.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace {

using content::AssetWarmUp;
using content::UiSprites;

std::vector<uint8_t> DrawnDirectly(const std::string& name) {
  content::SdfCanvas canvas;
  glm::vec4 border(0.0f);
  EXPECT_TRUE(UiSprites::Draw(name, canvas, border));
  return canvas.ToRGBA8();
}

using AssetWarmUpTest = testing_support::EngineFixture;

// Sprites are drawn in the order the interface asked for them, before any sound; what the
// warm-up draws is what drawing on first use gives; a sprite asked for once everything is done
// is drawn as it is asked for.
TEST_F(AssetWarmUpTest, DrawsAskedSpritesInOrderThenEverySoundAndMakesWhatFirstUseWould) {
  UiSprites::ClearCache();
  AssetWarmUp warmUp;
  const std::vector<std::string> asked = {"Coin", "Panel", "Gear"};
  for (const std::string& name : asked) ASSERT_FALSE(UiSprites::Get(name)->GetTexture()->HasPixels()) << name;
  for (size_t i = 0; i < asked.size(); ++i) {
    ASSERT_TRUE(warmUp.Step());
    for (size_t j = 0; j < asked.size(); ++j) {
      EXPECT_EQ(UiSprites::Get(asked[j])->GetTexture()->HasPixels(), j <= i) << asked[j] << " after step " << i;
    }
  }
  for (const std::string& name : asked) EXPECT_EQ(UiSprites::Get(name)->GetTexture()->Pixels(), DrawnDirectly(name)) << name;

  while (warmUp.Step()) {
  }
  for (const std::string& name : content::Sounds::Names()) EXPECT_TRUE(content::Sounds::Get(name)->HasSamples()) << name;
  EXPECT_TRUE(content::LevelEndMedia::Music()->HasSamples());

  const std::shared_ptr<engine::Sprite> late = UiSprites::Get("Knob");
  EXPECT_TRUE(late->GetTexture()->HasPixels());
  EXPECT_EQ(late->GetTexture()->Pixels(), DrawnDirectly("Knob"));
  EXPECT_FALSE(warmUp.Step());
}

// A frame makes a fixed count of assets, never more, however quick they are: the frames at
// which a run makes them do not depend on the machine.
TEST_F(AssetWarmUpTest, EachFrameMakesTheSameCountOfAssets) {
  UiSprites::ClearCache();
  AssetWarmUp warmUp;
  for (const std::string& name : UiSprites::Names()) UiSprites::Get(name);
  auto drawn = [] {
    size_t count = 0;
    for (const std::string& name : UiSprites::Names()) count += UiSprites::Get(name)->GetTexture()->HasPixels() ? 1 : 0;
    return count;
  };
  for (size_t frame = 1; frame <= 3; ++frame) {
    warmUp.OnRender();
    EXPECT_EQ(drawn(), frame * AssetWarmUp::ASSETS_PER_FRAME) << "after frame " << frame;
  }
}

// The warm-up makes the music a part a frame: spread that way, or made at once as the level
// end's dialog does when it plays first, the samples are the same.
TEST(MusicSynthesisTest, SpreadOverPartsMakesTheSameSamplesAsAtOnce) {
  using content::LevelEndMedia::MusicSynthesis;
  const std::vector<float> atOnce = MusicSynthesis().Finish();
  ASSERT_FALSE(atOnce.empty());
  for (int ahead = 1; ahead <= MusicSynthesis::PARTS + 1; ++ahead) {
    MusicSynthesis music;
    for (int part = 0; part < ahead; ++part) EXPECT_EQ(music.Step(), part < MusicSynthesis::PARTS) << "part " << part;
    EXPECT_EQ(music.Finish(), atOnce) << ahead << " parts made ahead";
  }
}

}  // namespace
