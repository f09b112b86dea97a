/*
 * Checks the in-run HUD: level discs and progress, the pause menu, advertising buttons, near-miss
 * coins and labels, the speedometer, the left-handed layout and the warming of texts. Tests change
 * the model, the player settings or the coins and then read what the HUD shows, which often has to
 * be right without another frame. The HUD is built by Init and released by Destroy, and its
 * flights and subscriptions must end with it. A second fixture spreads the text warming over
 * frames, and the last test compares the sprites in use with the list prepared for the warm-up.
 */
#include "ui/hud/UI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/ui/Hud.h"
#include "content/ui/UiPalette.h"
#include "content/ui/UiSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Coin.h"
#include "tests/content/ui/GameUiFixture.h"
#include "ui/ButtonBase.h"
#include "ui/DialogClips.h"
#include "ui/hud/NearMissPopup.h"
#include "ui/hud/Progression.h"
#include "ui/hud/Speedometer.h"

namespace {

using Morvane::Gapdrive::GameState;
using Morvane::Gapdrive::Speedometer;

class UITest : public ui_testing::GameUiFixture {
 protected:
  void SetUp() override {
    Boot();
    // The level is set before the HUD's Init, so that its discs are built from it and read 7 and
    // 8. The model is initialised ahead of the HUD that displays it.
    Level().SetAmount(7, Resource::Condition::OVERRIDE);
    Model()->Init();
    ui->Init();
  }
  // Asks the whole hierarchy, because a button counts as hidden also when a parent is switched off
  // while its own node stays active.
  bool Shown(const engine::Ref<Morvane::Utils::ButtonBase>& b) const { return b->GetNode()->ActiveInHierarchy(); }
  void StartRun() { Model()->Unpause(); }
};

TEST_F(UITest, LevelStartShowsTheLevelsAndHidesThePauseButtonUntilTheRunStarts) {
  EXPECT_FALSE(ui->curtain->GetNode()->ActiveSelf());
  EXPECT_EQ(ui->progressBar->textLevel->GetText(), "7");
  EXPECT_EQ(ui->progressBar->textLevelNext->GetText(), "8");
  EXPECT_EQ(ui->progressBar->progressBar->FillAmount(), 0.0f);
  EXPECT_FALSE(Shown(ui->ButtonPause));
  StartRun();
  EXPECT_TRUE(Shown(ui->ButtonPause));
  ui->SetDistanceTravelledPercent(0.4f);
  EXPECT_FLOAT_EQ(ui->progressBar->progressBar->FillAmount(), 0.4f);
}

TEST_F(UITest, AButtonPlaysItsOwnTapAndNothingMore) {
  StartRun();
  // Lets the frame after the start of the run pass before the sounds are counted, so that the
  // difference comes from the tap alone.
  Frames(1);
  const int sounds = Sounds();
  Tap(ui->ButtonPause->GetNode());
  EXPECT_EQ(Sounds(), sounds + 1) << "the pause button's tap, and no sound of the buttons' common hook";
}

TEST_F(UITest, TheLevelDiscsCountPastTheLargestLevelNumber) {
  // One above 2147483647 does not fit an int, so the next level has to be computed in a wider type
  // to read 2147483648. The smallest int is written as -2147483647 - 1 because its digits alone
  // exceed the int range.
  for (auto [level, next] : {std::pair{2147483647, "2147483648"}, std::pair{-2147483647 - 1, "-2147483647"}}) {
    Level().SetAmount(level, Resource::Condition::OVERRIDE);
    ui->progressBar->UpdateLevel();
    EXPECT_EQ(ui->progressBar->textLevel->GetText(), std::to_string(level));
    EXPECT_EQ(ui->progressBar->textLevelNext->GetText(), next);
  }
}

TEST_F(UITest, PauseButtonPausesAndAPressOnTheMenuResumes) {
  StartRun();
  Tap(ui->ButtonPause->GetNode());
  EXPECT_TRUE(Model()->Paused());
  EXPECT_TRUE(ui->menu->ActiveSelf());
  EXPECT_NE(ui->ButtonPause->Icon()->OverrideSprite(), nullptr) << "the paused look";
  // A spot on the open menu away from its buttons: a press there resumes, while a press on a
  // button does not.
  TapAt(glm::vec2(540.0f, 1150.0f));
  EXPECT_FALSE(Model()->Paused());
  EXPECT_EQ(Model()->State(), GameState::RUNNING);
  EXPECT_FALSE(ui->menu->ActiveSelf());
  EXPECT_EQ(ui->ButtonPause->Icon()->OverrideSprite(), nullptr);
}

TEST_F(UITest, SoundButtonOnThePauseMenuMutesWithoutResuming) {
  StartRun();
  Model()->Pause();
  Tap(ui->ButtonAudio->GetNode());
  EXPECT_TRUE(Player()->Muted());
  EXPECT_NE(ui->ButtonAudio->Icon()->OverrideSprite(), nullptr);
  // The tap on the sound button must not also count as a press on the menu behind it, which would
  // resume the run.
  EXPECT_TRUE(Model()->Paused());
}

TEST_F(UITest, SoundSwitchedWhileADialogHoldsTheStartScreenKeepsThePauseButtonHidden) {
  // The settings hold the world in PAUSED over the start screen, without the run's pause.
  Model()->SetState(GameState::PAUSED);
  // Switching the sound updates the HUD's buttons, and that update must not take the PAUSED state
  // alone as a sign of a paused run.
  Player()->SetMute(true);
  EXPECT_FALSE(Shown(ui->ButtonPause));
  EXPECT_FALSE(ui->menu->ActiveSelf());
  Model()->SetState(GameState::MENU);
  StartRun();
  Player()->SetMute(false);
  EXPECT_TRUE(Shown(ui->ButtonPause)) << "in the run it shows";
}

TEST_F(UITest, AdvertisingButtonsNeedAdsOnAndTheNetwork) {
  struct Case {
    bool removed;
    engine::NetworkReachability network;
    bool shown;
  } cases[] = {{false, engine::NetworkReachability::VIA_LOCAL_AREA_NETWORK, true},
               {false, engine::NetworkReachability::VIA_CARRIER, true},
               {false, engine::NetworkReachability::NOT_REACHABLE, false},
               {true, engine::NetworkReachability::VIA_LOCAL_AREA_NETWORK, false}};
  for (const Case& c : cases) {
    // The network is changed first and no frame runs before the checks, so the buttons must be
    // right as soon as the call that removes or reinstates ads returns.
    engine->GetDevice().reachability = c.network;
    if (c.removed) {
      Player()->RemoveAds();
    } else {
      Player()->ReinstateAds();
    }
    EXPECT_EQ(ui->ButtonAds->GetNode()->ActiveSelf(), c.shown);
    EXPECT_EQ(ui->ButtonRestore->GetNode()->ActiveSelf(), c.shown);
  }
}

TEST_F(UITest, TwoNearMissesFlyTwoCoinsAndPayOneEach) {
  Coins().SetAmount(10, Resource::Condition::OVERRIDE);
  std::vector<int> changes;
  // The handler writes to a local vector, so it has to be removed again before the test returns.
  Coins().OnChanged.Add(this, [&changes](Resource& r) { changes.push_back(r.amount); });
  StartRun();
  ui_testing::RaiseNearMiss();
  Seconds(0.2f);
  ui_testing::RaiseNearMiss();
  EXPECT_EQ(ui->CoinsInFlight(), 2u);
  // At 0.6 s the first coin has landed and the second, sent 0.2 s later, is still flying: 10
  // becomes 11. At 0.9 s both have landed and the total is 12. Payment comes with the landing and
  // not with the near miss.
  Seconds(0.4f);
  EXPECT_EQ(changes, std::vector<int>{11});
  EXPECT_EQ(ui->coinCounter->GetText(), "11");
  EXPECT_TRUE(Morvane::DialogClips::IsPlaying(ui->animations.Get())) << "CoinAmountChange";
  Seconds(0.3f);
  EXPECT_EQ(changes, (std::vector<int>{11, 12}));
  EXPECT_EQ(ui->coinCounter->GetText(), "12");
  EXPECT_EQ(ui->CoinsInFlight(), 0u);
  Coins().OnChanged.RemoveAll(this);
}

// "NEAR MISS!" shows for a close pass of a traffic car, not for a reward coin, beside the
// coin that flies off; it pops up, fades and goes, and a burst reuses the few labels there are.
TEST_F(UITest, ANearMissPopsUpItsLabelAndACoinPickUpDoesNot) {
  Morvane::Gapdrive::NearMissPopup* popup = ui->nearMissPopup.Get();
  ASSERT_NE(popup, nullptr);
  StartRun();
  ui_testing::RaiseNearMiss();
  EXPECT_EQ(popup->Showing(), 0u);
  EXPECT_EQ(ui->CoinsInFlight(), 1u);
  ui_testing::RaiseTrafficNearMiss();
  EXPECT_EQ(popup->Showing(), 1u);
  EXPECT_EQ(ui->CoinsInFlight(), 2u);
  const engine::Text* label = popup->labels[0].Get();
  ASSERT_TRUE(label->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(label->GetText(), "NEAR MISS!");
  Seconds(Morvane::Gapdrive::NearMissPopup::POP_SECONDS * 0.5f);
  EXPECT_GT(label->GetNode()->localScale.x, 1.0f) << "pops out past its size";
  // Late enough for the fade to have begun and too early for it to have ended, so the alpha lies
  // strictly between 0 and 1.
  Seconds(Morvane::Gapdrive::NearMissPopup::SECONDS * 0.6f);
  EXPECT_LT(label->GetColor().a, 1.0f);
  EXPECT_GT(label->GetColor().a, 0.0f);
  Seconds(Morvane::Gapdrive::NearMissPopup::SECONDS);
  EXPECT_EQ(popup->Showing(), 0u);
  EXPECT_FALSE(label->GetNode()->ActiveSelf());

  // Five passes within ten frames come faster than the labels expire. The number showing must stop
  // at SLOTS instead of growing with the passes.
  for (int i = 0; i < 5; ++i) {
    ui_testing::RaiseTrafficNearMiss();
    Frames(2, DT);
  }
  EXPECT_EQ(popup->Showing(), Morvane::Gapdrive::NearMissPopup::SLOTS);
  ui->Destroy();
  EXPECT_EQ(popup->Showing(), 0u);
}

TEST_F(UITest, CoinFlightEndsAtTheCoinBox) {
  StartRun();
  ui_testing::RaiseNearMiss();
  Frames(1, DT);
  auto* coin = ui->particleHolder->GetNode()->GetComponentInChildren<Morvane::Gapdrive::Coin>();
  ASSERT_NE(coin, nullptr);
  // Brings the box's transform up to date, so that its world position below is not a stale one.
  ui->coinbox->GetRectTransform()->SyncChain();
  const glm::vec3 box = ui->coinbox->GetNode()->Position();
  const float start = glm::distance(coin->GetNode()->Position(), box);
  // Shortly before the landing, while the coin still exists. It must have covered more than 85
  // percent of the way: from a distance of 1000 it would have to be closer than 150.
  Seconds(0.45f);
  EXPECT_LT(glm::distance(coin->GetNode()->Position(), box), start * 0.15f);
}

TEST_F(UITest, DestroyEndsTheFlightsAndTheSubscriptions) {
  Coins().SetAmount(10, Resource::Condition::OVERRIDE);
  StartRun();
  ui_testing::RaiseNearMiss();
  Seconds(0.1f);
  ui->Destroy();
  EXPECT_EQ(ui->CoinsInFlight(), 0u);
  // A near miss and a pause after Destroy must both go unnoticed. The coin that was in flight is
  // dropped without pay, so the total stays at 10.
  ui_testing::RaiseNearMiss();
  Model()->Pause();
  Seconds(1.0f);
  EXPECT_EQ(Coins().amount, 10);
  EXPECT_FALSE(ui->menu->ActiveSelf()) << "no longer follows the pause";
}

TEST_F(UITest, SpeedometerMarkerStaysInsideItsTrack) {
  Speedometer* s = ui->speedometer.Get();
  const float height = s->progress->Size().y;
  // The marker keeps 5 units from either end, and values outside 0 to 1 are clamped. On a track
  // 100 high, -0.5 and 0 give 5, 0.5 gives 50, and 1 and 1.7 give 95.
  struct Case {
    float percentage, y;
  } cases[] = {{-0.5f, 5.0f}, {0.0f, 5.0f}, {0.5f, height * 0.5f}, {1.0f, height - 5.0f}, {1.7f, height - 5.0f}};
  for (const Case& c : cases) {
    s->Set(c.percentage, false);
    EXPECT_NEAR(s->handRect->AnchoredPosition().y, c.y, 1e-3f) << c.percentage;
  }
}

TEST_F(UITest, SpeedBonusLabelFadesOnlyWhenTheBonusChanges) {
  Speedometer* s = ui->speedometer.Get();
  // The label's own gold throughout: hiding it and the fades change the alpha alone.
  const engine::Color colour = content::UiPalette::GOLD;
  // The channels are compared exactly, because a fade that touches the alpha alone leaves them bit
  // for bit the same.
  auto sameHue = [&colour](const engine::Color& c) { return c.r == colour.r && c.g == colour.g && c.b == colour.b; };
  EXPECT_EQ(s->speedBonus->GetColor().a, 0.0f);
  EXPECT_TRUE(sameHue(s->speedBonus->GetColor())) << "hidden, still gold";
  EXPECT_EQ(s->speedBonus->effectColor.a, 0.0f) << "no shadow of a hidden label";
  s->Set(0.9f, true);
  Frames(6, DT);
  const float partly = s->speedBonus->GetColor().a;
  EXPECT_GT(partly, 0.0f);
  EXPECT_TRUE(sameHue(s->speedBonus->GetColor())) << "only the alpha fades";
  // Turning back in the middle of a fade must start from the current alpha. A fade-out that began
  // at full strength would make the label flash.
  s->Set(0.9f, false);
  Frames(1, DT);
  EXPECT_LE(s->speedBonus->GetColor().a, partly + 1e-4f) << "turns back from where it was";
  s->Set(0.9f, true);
  // The gauge is told the same bonus again in each frame, as in a run. If a repeated call
  // restarted the fade, the alpha would not reach 1.
  for (int i = 0; i < 30; ++i) {
    s->Set(0.9f, true);
    Frames(1, DT);
  }
  EXPECT_NEAR(s->speedBonus->GetColor().a, 1.0f, 1e-4f);
  EXPECT_TRUE(sameHue(s->speedBonus->GetColor()));
  EXPECT_GT(s->speedBonus->effectColor.a, 0.0f);

  // A label gone in the middle of a fade is left alone.
  s->Set(0.9f, false);
  Frames(2, DT);
  // Destroys the label while its fade-out is running. The fade must stop touching it, and the
  // reference must then test as empty.
  engine::Destroy(s->speedBonus->GetNode());
  Frames(30, DT);
  EXPECT_FALSE(s->speedBonus);
}

// While the bonus accrues the label beats; without it the label rests at its size.
TEST_F(UITest, SpeedBonusLabelBeatsWhileTheBonusAccrues) {
  Speedometer* s = ui->speedometer.Get();
  // The starting values lie outside the range of the beat, so the first frame replaces both. Sixty
  // frames must then touch both the rest size and the full swell.
  float smallest = 10.0f, largest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    s->Set(0.9f, true);
    Frames(1, DT);
    smallest = std::min(smallest, s->speedBonus->GetNode()->localScale.x);
    largest = std::max(largest, s->speedBonus->GetNode()->localScale.x);
  }
  EXPECT_NEAR(smallest, 1.0f, 0.02f);
  EXPECT_NEAR(largest, 1.0f + Speedometer::BONUS_PULSE_SCALE, 0.02f);
  s->Set(0.9f, false);
  // No frame runs between Set and this check, so the scale has to snap back at once instead of
  // waiting for the beat to end.
  EXPECT_EQ(s->speedBonus->GetNode()->localScale.x, 1.0f);
  // The beat begins at the rest size, so the label does not jump when the bonus starts.
  EXPECT_EQ(Speedometer::BonusPulse(0.0f), 1.0f);

  // A crash ends the bonus though nobody tells the gauge the speed any more.
  for (int i = 0; i < 30; ++i) {
    s->Set(0.9f, true);
    Frames(1, DT);
  }
  // After this call no further Set arrives, so the fade to zero has to run on the gauge's own
  // time.
  s->EndBonus();
  Seconds(0.5f);
  EXPECT_FALSE(s->Bonus());
  EXPECT_EQ(s->speedBonus->GetColor().a, 0.0f);
}

TEST_F(UITest, LeftHandedMirrorsTheButtonsAcrossTheScreenAndBack) {
  StartRun();
  Model()->Pause();  // the pause menu's buttons show
  const Morvane::Utils::ButtonBase* buttons[] = {ui->ButtonPause.Get(), ui->ButtonAudio.Get(), ui->ButtonAds.Get(),
                                                 ui->ButtonRestore.Get()};
  std::vector<glm::vec2> right;
  // Centres are taken in screen space, 1080 wide, where mirroring turns x into 1080 - x and leaves
  // y alone. A button at 100 moves to 980.
  for (const auto* b : buttons) right.push_back(ScreenCenter(b->GetNode()));
  ASSERT_LT(right[0].x, 540.0f) << "the pause button starts on the left";

  Player()->SetLeftHanded(true);
  EXPECT_TRUE(ui->Mirrored());
  for (size_t i = 0; i < right.size(); ++i) {
    const glm::vec2 left = ScreenCenter(buttons[i]->GetNode());
    EXPECT_NEAR(left.x, 1080.0f - right[i].x, 0.5f) << i;
    EXPECT_NEAR(left.y, right[i].y, 0.5f) << i;
  }
  // The mirrored pause button still takes its press.
  Tap(ui->ButtonPause->GetNode());
  // The run was paused, so the tap on the moved button resumes it. That proves the press area
  // moved along with the picture.
  EXPECT_FALSE(Model()->Paused());

  Player()->SetLeftHanded(false);
  EXPECT_FALSE(ui->Mirrored());
  for (size_t i = 0; i < right.size(); ++i) EXPECT_NEAR(ScreenCenter(buttons[i]->GetNode()).x, right[i].x, 0.5f) << i;
}

TEST_F(UITest, TheSoundButtonTakesTheMiddleOfThePauseMenuWhenTheAdvertisingButtonsAreHidden) {
  StartRun();
  Model()->Pause();
  engine->GetDevice().reachability = engine::NetworkReachability::VIA_LOCAL_AREA_NETWORK;
  struct Case {
    bool removed;
    bool leftHanded;
    int side;  // -1 left of the middle, 0 in it, +1 right of it
  } cases[] = {{false, false, -1}, {true, false, 0}, {false, true, +1}, {true, true, 0}, {false, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ads removed " << c.removed << ", left-handed " << c.leftHanded);
    Player()->SetLeftHanded(c.leftHanded);
    if (c.removed) {
      Player()->RemoveAds();
    } else {
      Player()->ReinstateAds();
    }
    // The offset from the middle of the screen. Multiplying it by the expected side turns the left
    // and the right case into the same test: -200 on side -1 gives 200, which is over 100.
    const float x = ScreenCenter(ui->ButtonAudio->GetNode()).x - 540.0f;
    if (c.side == 0) {
      EXPECT_NEAR(x, 0.0f, 0.5f);
    } else {
      EXPECT_GT(x * static_cast<float>(c.side), 100.0f);
    }
  }
  Player()->SetLeftHanded(false);
}

TEST_F(UITest, ALeftHandedPlayerStartsEveryLevelWithTheButtonsMirrored) {
  const float rightX = ScreenCenter(ui->ButtonPause->GetNode()).x;
  Player()->SetLeftHanded(true);
  // Destroy and Init stand for the change to the next level. The setting does not change in
  // between, so Init has to read it and mirror the buttons itself.
  ui->Destroy();
  ui->Init();
  EXPECT_TRUE(ui->Mirrored());
  EXPECT_NEAR(ScreenCenter(ui->ButtonPause->GetNode()).x, 1080.0f - rightX, 0.5f);
  Player()->SetLeftHanded(false);
}

TEST_F(UITest, WithHapticsOffANearMissStillPaysButDoesNotVibrate) {
  Coins().SetAmount(10, Resource::Condition::OVERRIDE);
  StartRun();
  Player()->SetHaptics(false);
  // Emptied so that an earlier vibration cannot be mistaken for one caused by this near miss.
  log.Clear();
  ui_testing::RaiseNearMiss();
  EXPECT_EQ(ui->CoinsInFlight(), 1u) << "the coin flies";
  Seconds(0.7f);
  EXPECT_FALSE(log.Has("Haptics.LightImpact"));
  EXPECT_EQ(ui->CoinsInFlight(), 0u);
  EXPECT_EQ(Coins().amount, 11) << "and is paid on landing";
  EXPECT_EQ(ui->coinCounter->GetText(), "11");
  Player()->SetHaptics(true);
  ui_testing::RaiseNearMiss();
  // The vibration is expected at the near miss itself, before the coin lands.
  EXPECT_TRUE(log.Has("Haptics.LightImpact"));
  Seconds(0.7f);
  EXPECT_EQ(Coins().amount, 12);
}

}  // namespace

namespace {

// The HUD as a browser builds it: its texts warmed a few a frame after Init (the desktop's
// default, all at Init, is what every other test here runs with).
class UISpreadWarmTest : public ui_testing::GameUiFixture {
 protected:
  void SetUp() override {
    Boot();
    Model()->Init();
    // Set before Init, which decides by this value whether to warm the texts at once or to leave
    // them to the frames.
    ui->textsWarmedPerFrame = 2;
    ui->Init();
  }
  // Hidden texts not laid out yet (a shown one is laid out by the frame that draws it anyway).
  size_t Cold() const {
    std::vector<engine::Text*> texts;
    ui->GetNode()->GetComponentsInChildren<engine::Text>(texts, true);
    return static_cast<size_t>(std::count_if(texts.begin(), texts.end(), [](const engine::Text* t) {
      return !t->GetNode()->ActiveInHierarchy() && t->VerticesDirty();
    }));
  }
};

TEST_F(UISpreadWarmTest, TheTextsAreWarmedTwoAFrameUntilNoneIsLeft) {
  const size_t left = ui->TextsLeftToWarm();
  ASSERT_GT(left, 4u);
  EXPECT_GT(Cold(), 0u) << "Init warmed the hidden texts itself";
  Frames(1);
  EXPECT_EQ(ui->TextsLeftToWarm(), left - 2);
  // As many frames as there are texts, at two a frame, is about twice what is needed. With 20
  // left, one frame brings them to 18 and nine more to none.
  Frames(static_cast<int>(left));
  EXPECT_EQ(ui->TextsLeftToWarm(), 0u);
  EXPECT_EQ(Cold(), 0u);
}

TEST_F(UISpreadWarmTest, WhatIsLeftWhenTheRunStartsIsWarmedInItsFirstFrame) {
  Frames(1);
  // More than two must be left, or the usual rate would clear them in the next frame and the start
  // of the run would prove nothing.
  ASSERT_GT(ui->TextsLeftToWarm(), 2u);
  Model()->Unpause();
  ASSERT_EQ(Model()->State(), GameState::RUNNING);
  Frames(1);
  EXPECT_EQ(ui->TextsLeftToWarm(), 0u);
  EXPECT_EQ(Cold(), 0u);
}

TEST_F(UISpreadWarmTest, ANewLevelListsTheTextsAgain) {
  // At two a frame this has room for 200 texts, so the list is empty before the HUD is built
  // again.
  Frames(100);
  ASSERT_EQ(ui->TextsLeftToWarm(), 0u);
  ui->Init();
  EXPECT_GT(ui->TextsLeftToWarm(), 2u);
  // Destroy must drop the new list as well, or later frames would go on warming texts of a HUD
  // that has been released.
  ui->Destroy();
  EXPECT_EQ(ui->TextsLeftToWarm(), 0u);
}

TEST_F(UISpreadWarmTest, WithNoneAFrameInitWarmsThemAll) {
  // Zero turns the spreading off. It does not mean that no text is warmed: Init does them all
  // before it returns.
  ui->textsWarmedPerFrame = 0;
  ui->Init();
  EXPECT_EQ(ui->TextsLeftToWarm(), 0u);
  EXPECT_EQ(Cold(), 0u);
}

}  // namespace

namespace {

TEST_F(UITest, TheHudShowsOnlySpritesItsListNamesForTheWarmUp) {
  std::vector<engine::Image*> images;
  ui->GetNode()->GetComponentsInChildren<engine::Image>(images, true);
  ASSERT_FALSE(images.empty());
  const std::vector<std::string_view>& listed = content::HudSpriteNames();
  size_t checked = 0;
  for (const engine::Image* image : images) {
    // Images without a sprite and sprites whose names do not begin with "UI/" fall outside the
    // list and are skipped.
    if (!image->GetSprite()) continue;
    const std::string& name = image->GetSprite()->Name();
    if (name.rfind("UI/", 0) != 0) continue;
    ++checked;
    // The list holds names without the prefix, so its three characters are cut off before the
    // search.
    EXPECT_NE(std::find(listed.begin(), listed.end(), std::string_view(name).substr(3)), listed.end()) << name;
  }
  // Guards against a loop that passes because it skipped nearly everything.
  EXPECT_GT(checked, 10u);
  // The reverse direction: a listed name that no longer exists as a sprite fails here.
  for (std::string_view name : listed) EXPECT_TRUE(content::UiSprites::Has(name)) << name;
}

}  // namespace
