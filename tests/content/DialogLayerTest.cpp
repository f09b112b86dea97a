/*
 * Checks that the dialogs and the level HUD come out of their builders with their references
 * filled in, and that captions fit their buttons on a small screen. For the dialogs the boot scene
 * is loaded first, because it brings the DialogView and the pooled templates. The tests then spawn
 * copies under the DialogView's node and read their fields. The HUD is built in a scene of its
 * own, without the boot scene.
 */
#include "content/ui/DialogLayer.h"

#include <gtest/gtest.h>

#include "app/DebugUI.h"
#include "content/BootScene.h"
#include "content/ui/ConsentTemplate.h"
#include "content/ui/DialogAnimations.h"
#include "content/ui/DialogTemplates.h"
#include "content/ui/Hud.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/ButtonBase.h"
#include "ui/DialogClips.h"
#include "ui/DialogView.h"
#include "ui/dialogs/DialogGameOver.h"
#include "ui/dialogs/DialogLevelEnd.h"
#include "ui/dialogs/DialogSettings.h"
#include "ui/dialogs/LevelFinishDialog.h"
#include "ui/dialogs/Tutorial.h"
#include "ui/hud/Progression.h"
#include "ui/hud/Speedometer.h"
#include "ui/hud/UI.h"
#include "utils/Pooler.h"

namespace {

using namespace Morvane::Gapdrive;
using Morvane::Utils::Pooler;

// Loads the boot scene and runs one frame before each test body, so the dialog manager and its
// templates are in place when the body spawns a dialog.
class DialogLayerTest : public testing_support::EngineFixture {
 protected:
  DialogLayerTest() {
    engine->RegisterScene("Boot", content::BuildBootScene);
    engine->LoadSceneNow("Boot");
    engine->Run(1, 0.01f);
  }
  // Takes a T from the pool, with the dialog manager's node as its holder. Callers check the
  // result for null before they read its fields.
  template <class T>
  T* Spawn() {
    return Pooler::Spawn<T>(Morvane::DialogView::Instance()->GetNode());
  }
};

TEST_F(DialogLayerTest, BootSceneKeepsTheManagerWithItsShadeAmongTheDialogs) {
  Morvane::DialogView* view = Morvane::DialogView::Instance();
  ASSERT_NE(view, nullptr);
  // The topmost ancestor shows which scene the manager belongs to. It must be the persistent one,
  // so that the manager outlives a change of level.
  engine::Node* root = view->GetNode();
  while (root->Parent()) root = root->Parent();
  EXPECT_EQ(root->GetScene(), &engine->PersistentScene());
  // Stops the test here when a reference is empty, since the lines below go through them.
  ASSERT_TRUE(view->shade && view->dialogHolder && view->particleHolder && view->dialogCamera);
  EXPECT_EQ(view->shade->GetNode()->Parent(), view->dialogHolder->GetNode());
  EXPECT_FALSE(view->shade->GetNode()->ActiveSelf());
  EXPECT_FALSE(view->dialogCamera->Enabled()) << "the dialog canvas draws itself";
  for (std::string_view key : content::DIALOG_TEMPLATES) EXPECT_TRUE(Pooler::Contains(key)) << key;
}

// The fields are read on spawned copies, so a reference lost between template and copy fails here
// just like one that was never set. A failed group of fields tells which dialog is incomplete, but
// not which field.
TEST_F(DialogLayerTest, EveryDialogTemplateIsWired) {
  auto* tutorial = Spawn<Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->removeAdsButton && tutorial->carCollectionButton && tutorial->background && tutorial->counter &&
              tutorial->number && tutorial->tutorialAnimation && tutorial->canvasGroup);
  EXPECT_FALSE(tutorial->useDefaultAnimation);

  auto* gameOver = Spawn<DialogGameOver>();
  ASSERT_NE(gameOver, nullptr);
  EXPECT_TRUE(gameOver->animation && gameOver->buttonRestart && gameOver->panelTimer && gameOver->imageTimer &&
              gameOver->textTimer && gameOver->buttonSkipLevel && gameOver->panelRestart);
  // Clips are looked up by name. A length above zero shows that the name is known and that the
  // clip lasts some time, so a clip renamed on one side only is caught.
  for (const char* clip : {"GameOverTimerShow", "GameOverRestartShow", "GameOverTimerHide", "GameOverHide"}) {
    EXPECT_GT(content::DialogAnimations::ClipLength(*gameOver->animation, clip), 0.0f) << clip;
  }

  auto* finish = Spawn<LevelFinishDialog>();
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->levelText && finish->levelNumberText && finish->completeText && finish->transitionCurve);

  auto* levelEnd = Spawn<DialogLevelEnd>();
  ASSERT_NE(levelEnd, nullptr);
  EXPECT_TRUE(levelEnd->animation && levelEnd->audioSource && levelEnd->ButtonAd && levelEnd->ButtonAdHolder &&
              levelEnd->ButtonClaim && levelEnd->ButtonClaimHolder && levelEnd->textCoins && levelEnd->rewardHolder &&
              levelEnd->textReward && levelEnd->textRewardFactor && levelEnd->videoPlayer && levelEnd->videoImage &&
              levelEnd->shade && levelEnd->timeHolder && levelEnd->imageTime);
  for (const char* clip : {"LevelEndShow", "LevelEndHide"}) {
    EXPECT_GT(content::DialogAnimations::ClipLength(*levelEnd->animation, clip), 0.0f) << clip;
  }
}

// A phone held upright, a quarter of the reference layout: glyphs round up to whole pixels there
// and a line grows wider than on a large screen.
class SmallScreenDialogTest : public testing_support::EngineFixture {
 protected:
  // One screen pixel in interface units: glyph corners snap to the pixel grid.
  static constexpr float PIXEL = 4.0f;

  // Sets the screen size before the scene is loaded, so the layout is made for 270 x 480 from the
  // start. The reference layout is four times that, 1080 x 1920, which is why one screen pixel is
  // 1080 / 270 = 4 interface units.
  SmallScreenDialogTest() {
    engine->GetDevice().width = 270;
    engine->GetDevice().height = 480;
    engine->RegisterScene("Boot", content::BuildBootScene);
    engine->LoadSceneNow("Boot");
    engine->Run(1, 0.01f);
  }
};

TEST_F(SmallScreenDialogTest, ButtonCaptionsStayOnTheirFaces) {
  engine::Node* holder = Morvane::DialogView::Instance()->GetNode();
  std::vector<std::pair<std::string, engine::Node*>> screens;
  for (const char* key : {"Tutorial", "DialogSettings", content::CONSENT_TEMPLATE}) {
    screens.emplace_back(key, Pooler::SpawnItem(key, holder)->SceneObject());
  }
  engine::Node* root = holder;
  while (root->Parent()) root = root->Parent();
  auto* debug = root->GetComponentInChildren<DebugUI>(true);
  ASSERT_NE(debug, nullptr);
  // The debug buttons are shown so that their captions are measured along with those of the
  // dialogs.
  debug->debugButtonsContainer->SetActive(true);
  screens.emplace_back("DebugUI", debug->GetNode());
  // Gives the new screens two frames to build the text meshes that are read below.
  engine->Run(2, 0.01f);

  for (const auto& [name, screen] : screens) {
    std::vector<Morvane::Utils::ButtonBase*> buttons;
    screen->GetComponentsInChildren(buttons);
    ASSERT_FALSE(buttons.empty()) << name;
    for (const Morvane::Utils::ButtonBase* button : buttons) {
      const engine::Text* caption = button->Text();
      // A button without a caption, or with an empty one, has nothing to measure.
      if (!caption || caption->GetText().empty()) continue;
      // Without vertices, left and right would keep their start values of 1e9 and -1e9, and both
      // comparisons below would pass with nothing measured.
      ASSERT_GT(caption->Mesh().CurrentVertCount(), 0) << name << ": " << caption->GetText();
      // The caption's rectangle is the face less a margin on either side.
      const engine::Rect room = engine::RectTransform::Of(*caption->GetNode()).GetRect();
      float left = 1e9f, right = -1e9f;
      for (const auto& vertex : caption->Mesh().Vertices()) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
      }
      const std::string where = name + ": \"" + caption->GetText() + "\"";
      // One pixel of slack covers a glyph corner moved by snapping. In a room from -100 to 100, a
      // line from -103 to 103 passes, while one that reaches 105 fails.
      EXPECT_GE(left, room.XMin() - PIXEL) << where << " runs past the left of its button";
      EXPECT_LE(right, room.XMax() + PIXEL) << where << " runs past the right of its button";
    }
  }
}

TEST_F(DialogLayerTest, TransitionCurveGrowsPastOneAndSettles) {
  const auto curve = content::DialogAnimations::TransitionCurve();
  using Morvane::DialogClips::Evaluate;
  // The curve starts below half size, is past 1.3 shortly after the middle and comes back to 1.2,
  // so it overshoots a resting size that is itself above one. Only that resting value is checked
  // closely; the other two are bounds.
  EXPECT_LT(Evaluate(curve.get(), 0.0f), 0.5f);
  EXPECT_GT(Evaluate(curve.get(), 0.55f), 1.3f);
  EXPECT_NEAR(Evaluate(curve.get(), 1.0f), 1.2f, 1e-4f);
}

class HudTest : public testing_support::EngineFixture {};

TEST_F(HudTest, HudIsWiredAndCoveredUntilItStarts) {
  UI* ui = nullptr;
  // LoadSceneNow runs this builder before it returns, so ui is set by the time the next lines read
  // it.
  engine->RegisterScene("Level", [&ui](engine::Scene& scene) { ui = content::BuildHud(scene); });
  engine->LoadSceneNow("Level");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->GetNode()->Name(), "HUD");
  EXPECT_TRUE(ui->UICamera && ui->progressBar && ui->coinbox && ui->particleHolder && ui->speedometer &&
              ui->coinCounter && ui->curtain && ui->animations && ui->menu && ui->ButtonPause && ui->ButtonAudio &&
              ui->ButtonAds && ui->ButtonRestore);
  EXPECT_TRUE(ui->progressBar->textLevel && ui->progressBar->textLevelNext && ui->progressBar->progressBar);
  EXPECT_TRUE(ui->speedometer->progress && ui->speedometer->progressBar && ui->speedometer->handRect &&
              ui->speedometer->speedBonus);
  EXPECT_TRUE(ui->ButtonPause->IconOverride() && ui->ButtonAudio->IconOverride()) << "paused and muted looks";
  EXPECT_GT(content::DialogAnimations::ClipLength(*ui->animations, "CoinAmountChange"), 0.0f);
  // No frame has been run since the load, so this is the state the builder itself leaves.
  EXPECT_TRUE(ui->curtain->GetNode()->ActiveSelf());
  EXPECT_FALSE(ui->menu->ActiveSelf());
  // No boot scene is loaded in this test, so the coin template can't have come from there.
  EXPECT_TRUE(Pooler::Contains(content::HUD_COIN_TEMPLATE));
}

}  // namespace
