/*
 * Checks the boot splash from its construction to its removal. The first tests build it under a
 * bare root and look at its canvas, title, backdrop and loading bar; the bar is then driven by
 * frames of a known length, and once by hand with no duration at all. The last test runs the real
 * boot scene until the first level has replaced it. Progress and fill width are compared together,
 * because the bar shows its progress by resizing the fill between `emptyWidth` and `fullWidth`.
 */
#include "content/ui/Splash.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "content/ui/SplashProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

using content::SplashProgress;

class SplashTest : public testing_support::EngineFixture {
 protected:
  float FillWidth(SplashProgress& bar) { return bar.fill->Size().x; }
};

TEST_F(SplashTest, BuildsTitleBackdropAndBarOnItsOwnTopCanvas) {
  engine::Node* root = MakeRoot();
  engine::Node* splash = content::BuildSplash(*root);
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->Parent(), root);
  auto* canvas = splash->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->IsRootCanvas());
  // A positive order puts the splash above canvases left at order 0.
  EXPECT_GT(canvas->sortingOrder, 0);

  std::vector<engine::Text*> texts;
  splash->GetComponentsInChildren<engine::Text>(texts, false);
  bool title = false;
  // One text must have both the wording and the bold style; two texts with one property each do
  // not pass.
  for (engine::Text* text : texts) title = title || (text->GetText() == "GAPDRIVE" && text->Bold());
  EXPECT_TRUE(title);

  // The backdrop is drawn at the screen's resolution so its stripes stay sharp.
  auto* backdrop = splash->GetComponentInChildren<engine::RawImage>(false);
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(backdrop->GetTexture(), nullptr);
  EXPECT_EQ(backdrop->GetTexture()->Width(), engine::Screen::Width());
  EXPECT_EQ(backdrop->GetTexture()->Height(), engine::Screen::Height());
  // Full alpha near the corner means that nothing behind the splash shows through there.
  EXPECT_EQ(backdrop->GetTexture()->GetPixel(5, 5).a, 1.0f);
  EXPECT_NE(splash->GetComponentInChildren<SplashProgress>(false), nullptr);
}

TEST_F(SplashTest, LoadingBarFillsOverTwoRealSeconds) {
  engine::Node* splash = content::BuildSplash(*MakeRoot());
  auto* bar = splash->GetComponentInChildren<SplashProgress>(false);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->fill.Get(), nullptr);
  // A frame of zero length lets the bar run without moving it on, so the empty state can be
  // measured.
  Frames(1, 0.0f);
  EXPECT_NEAR(bar->Progress(), 0.0f, 1e-6f);
  EXPECT_NEAR(FillWidth(*bar), bar->emptyWidth, 0.01f);
  // A paused game (time scale 0) still shows the boot progressing.
  engine::Time::SetTimeScale(0.0f);
  // 50 frames of 0.02 s make one second, half of the two-second duration.
  Frames(50, 0.02f);
  EXPECT_NEAR(bar->Progress(), 0.5f, 0.02f);
  EXPECT_NEAR(FillWidth(*bar), (bar->emptyWidth + bar->fullWidth) * 0.5f, 10.0f);
  // 60 more frames bring the total to 2.2 s, past the end, so progress must stop at exactly 1.
  Frames(60, 0.02f);
  EXPECT_EQ(bar->Progress(), 1.0f);
  EXPECT_NEAR(FillWidth(*bar), bar->fullWidth, 0.01f);
  // The scale is set through a static call and not on this test's objects, so it is put back here.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(SplashTest, ZeroDurationShowsAFullBar) {
  engine::Node* node = MakeRoot()->AddChild("Bar");
  engine::Node* fill = node->AddChild("Fill");
  auto* bar = node->AddComponent<SplashProgress>();
  bar->fill = &engine::RectTransform::Of(*fill);
  // With no duration there is nothing to divide the elapsed time by, so even a progress of 0 must
  // come out as full.
  bar->duration = 0.0f;
  bar->SetProgress(0.0f);
  EXPECT_EQ(bar->Progress(), 1.0f);
  EXPECT_NEAR(FillWidth(*bar), bar->fullWidth, 0.01f);
}

TEST_F(SplashTest, BootSceneShowsTheSplashUntilTheFirstLevelLoads) {
  content::RegisterAll(*engine);
  engine->LoadSceneNow("Boot");
  Frames(1);
  EXPECT_NE(engine->FindObjectOfType<SplashProgress>(false), nullptr);
  // Waits at most 1000 frames, 10 simulated seconds, for the log to announce the level; the two
  // frames after it let the scene change take effect.
  for (int i = 0; i < 1000 && !log.HasFragment("Load Level"); ++i) Frames(1, 0.01f);
  Frames(2, 0.01f);
  ASSERT_EQ(engine->ActiveScene()->Name(), "City1");
  // The splash belonged to the boot scene, not to the objects kept alive across loads.
  EXPECT_EQ(engine->FindObjectOfType<SplashProgress>(true), nullptr);
}

}  // namespace
