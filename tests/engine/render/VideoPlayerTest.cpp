/*
 * Plays a small generated clip and compares the player's frame number, its pixels and the list of
 * frames the generator was asked for. Time moves either through Step, directly on the player, or
 * through Frames, by way of the engine. The list shows which frames were drawn, skipped or drawn
 * again, which the frame number alone cannot tell.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_testing::Near;

namespace {

// Frame i is a solid grey of level i * 10.
std::shared_ptr<VideoClip> CountingClip(std::vector<int>& generated) {
  auto clip = std::make_shared<VideoClip>();
  clip->width = 4;
  clip->height = 4;
  clip->frameCount = 5;
  clip->frameRate = 10.0f;
  // The generator keeps a reference to the caller's vector, so the vector must outlive every use
  // of the clip.
  clip->generator = [&generated](int index, std::vector<uint8_t>& rgba) {
    generated.push_back(index);
    // The buffer arrives already sized, four bytes a pixel. Frame 2 becomes grey 20 with full
    // alpha.
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<uint8_t>(index * 10);
      rgba[i + 3] = 255;
    }
  };
  return clip;
}

class VideoPlayerTest : public render_testing::RenderFixture {};

TEST_F(VideoPlayerTest, PlaysFramesAtClipRateAndLoops) {
  std::vector<int> generated;
  auto* player = root->AddChild("Video")->AddComponent<VideoPlayer>();
  player->clip = CountingClip(generated);
  player->Play();
  ASSERT_NE(player->targetTexture, nullptr) << "a target of the clip's size is made";
  EXPECT_EQ(player->targetTexture->Width(), 4);
  EXPECT_EQ(player->Frame(), 0);
  // 0.25 s at 10 frames a second is 2.5, which rounds down to frame 2.
  player->Step(0.25);
  EXPECT_EQ(player->Frame(), 2);
  EXPECT_TRUE(Near(player->targetTexture->ReadPixel(1, 1), Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f, 1.0f), 0.005f));
  player->Step(0.3);  // 0.55 s: past the fifth frame, wraps to 0.05 s
  EXPECT_EQ(player->Frame(), 0);
  EXPECT_TRUE(player->IsPlaying());
  // Frame 1 was jumped over and never generated, while the wrap had to generate frame 0 a second
  // time.
  EXPECT_EQ(generated, (std::vector<int>{0, 2, 0}));
}

TEST_F(VideoPlayerTest, OneShotStopsOnLastFrameAndStopRewinds) {
  std::vector<int> generated;
  auto* player = root->AddChild("Video")->AddComponent<VideoPlayer>();
  player->clip = CountingClip(generated);
  player->isLooping = false;
  player->Play();
  // The clip lasts 0.5 s. Without looping, a step far past the end holds frame 4 instead of
  // wrapping.
  player->Step(2.0);
  EXPECT_EQ(player->Frame(), 4);
  EXPECT_FALSE(player->IsPlaying());
  player->Stop();
  // After Stop no frame is current, which -1 tells apart from the first frame, 0.
  EXPECT_EQ(player->Frame(), -1);
  EXPECT_EQ(player->Time(), 0.0);
}

TEST_F(VideoPlayerTest, RunsOnRealTimeWhileGameIsPaused) {
  std::vector<int> generated;
  auto* player = root->AddChild("Video")->AddComponent<VideoPlayer>();
  player->clip = CountingClip(generated);
  player->Play();
  Time::SetTimeScale(0.0f);
  // Three frames of 0.1 s make 0.3 s of real time and so frame 3, although scaled time stands
  // still.
  Frames(3, 0.1f);
  EXPECT_EQ(player->Frame(), 3);
  Time::SetTimeScale(1.0f);
}

TEST_F(VideoPlayerTest, APreloadedClipIsDrawnOnceAndPlaysByMovingItsFrameRect) {
  std::vector<int> generated;
  auto* player = root->AddChild("Video")->AddComponent<VideoPlayer>();
  player->clip = CountingClip(generated);
  // Must be set before Play, because Play is where the frames are all drawn.
  player->clip->preload = true;
  player->Play();
  EXPECT_EQ(generated, (std::vector<int>{0, 1, 2, 3, 4})) << "every frame once, at Play";
  const std::shared_ptr<Texture>& frames = player->FramesTexture();
  ASSERT_NE(frames, nullptr);
  // Five 4x4 frames: three a row, two rows.
  EXPECT_EQ(frames->Width(), 12);
  EXPECT_EQ(frames->Height(), 8);
  for (int f = 0; f < 5; ++f) {
    const float level = static_cast<float>(f * 10) / 255.0f;
    // Samples one pixel inside each cell. Frame 4 sits in column 1, row 1, so its 4x4 cell starts
    // at (4, 4) and the pixel read is (5, 6).
    EXPECT_TRUE(Near(frames->GetPixel((f % 3) * 4 + 1, (f / 3) * 4 + 2), Color(level, level, level, 1.0f), 0.005f)) << f;
  }
  player->Step(0.45);
  EXPECT_EQ(player->Frame(), 4);
  // Frame 4 in column 1 of three and row 1 of two gives the corner (1/3, 1/2), and the size is one
  // cell.
  const Rect uv = player->FrameUvRect();
  EXPECT_FLOAT_EQ(uv.x, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(uv.y, 0.5f);
  EXPECT_FLOAT_EQ(uv.width, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(uv.height, 0.5f);
  player->Step(0.1);  // loops back to the first frame without drawing again
  EXPECT_EQ(player->Frame(), 0);
  EXPECT_EQ(generated.size(), 5u);
  EXPECT_FLOAT_EQ(player->FrameUvRect().x, 0.0f);
}

TEST_F(VideoPlayerTest, PlayWithoutClipWarns) {
  auto* player = root->AddChild("Video")->AddComponent<VideoPlayer>();
  // The warning names the node, and the player must not count as playing.
  player->Play();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(log.Has("VideoPlayer Video: no clip to play"));
}

}  // namespace
