/*
 * Opens the game over dialog over a booted level, steps through its clips and countdown, and
 * checks what its skip and restart buttons do to the level, the advertising requests and the scene
 * loads. Open notes the level and the number of loads first, so Loads and levelBefore are counted
 * from the latest Open. By default the fake answers an advertisement inside the tap; with
 * answerAtOnce off, a rewarded video waits for FinishRewarded, which leaves room for second taps
 * and late answers.
 */
#include "ui/dialogs/DialogGameOver.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/content/ui/GameUiFixture.h"
#include "ui/ButtonBase.h"

namespace {

using Morvane::DialogState;
using Morvane::Gapdrive::DialogGameOver;

class DialogGameOverTest : public ui_testing::GameUiFixture {
 protected:
  void SetUp() override { Boot(); }

  DialogGameOver* Open(bool canContinue) {
    loadsBefore = LoadLines();
    levelBefore = Level().amount;
    return Dialogs()->AddDialog<DialogGameOver>([canContinue](DialogGameOver* d) { d->Init(canContinue); });
  }
  /// Scene loads asked for since Open.
  int Loads() const { return LoadLines() - loadsBefore; }
  // Looks at the whole hierarchy, so a button inside a hidden panel counts as not shown.
  bool Shown(const engine::Ref<Morvane::Utils::ButtonBase>& button) const { return button->GetNode()->ActiveInHierarchy(); }

  int loadsBefore = 0;
  int levelBefore = 0;
};

TEST_F(DialogGameOverTest, RestartVariantShowsTheRestartButtonOnlyAfterItsClip) {
  DialogGameOver* d = Open(false);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(log.Has("#DialogGameOver# DialogGameOver.Init False"));
  EXPECT_FALSE(d->panelTimer->ActiveSelf());
  EXPECT_TRUE(d->panelRestart->ActiveSelf());
  EXPECT_FALSE(Shown(d->buttonRestart));
  EXPECT_EQ(d->State(), DialogState::OPENING);
  Seconds(0.3f);
  EXPECT_FALSE(Shown(d->buttonRestart)) << "the show clip is still playing";
  Seconds(0.4f);
  EXPECT_TRUE(Shown(d->buttonRestart));
  EXPECT_EQ(d->State(), DialogState::OPEN);
  EXPECT_FALSE(d->panelTimer->ActiveSelf());
}

TEST_F(DialogGameOverTest, CountdownReadsFiveToOneAndKeepsTheDialogOpen) {
  ads->rewardedReady = true;
  DialogGameOver* d = Open(true);
  EXPECT_TRUE(d->panelTimer->ActiveSelf());
  EXPECT_EQ(d->textTimer->GetText(), "5");
  Seconds(0.7f);  // the timer's show clip
  ASSERT_EQ(d->State(), DialogState::OPEN);
  std::string seen;
  bool restartBeforeOneSecond = false;
  for (int i = 0; i < 60 * 5; ++i) {
    const std::string text = d->textTimer->GetText();
    // Adds a digit when it differs from the last one, so the many frames reading 5 give one 5 and
    // 300 frames come out as 54321.
    if (seen.empty() || seen.back() != text.back()) seen += text;
    // Stops at 0.95 rather than 1, which keeps the check three frames of 1/60 second clear of the
    // moment the button may appear.
    if (d->Elapsed() < 0.95f && Shown(d->buttonRestart)) restartBeforeOneSecond = true;
    Frames(1, DT);
  }
  EXPECT_EQ(seen, "54321");
  EXPECT_FALSE(restartBeforeOneSecond);
  EXPECT_TRUE(Shown(d->buttonRestart));
  Seconds(1.0f);
  EXPECT_FALSE(d->imageTimer->Enabled());
  EXPECT_EQ(d->State(), DialogState::OPEN);
  EXPECT_TRUE(d->panelRestart->ActiveSelf()) << "the restart message takes the timer's place";
}

TEST_F(DialogGameOverTest, SkipDuringTheCountdownFreezesIt) {
  ads->rewardedReady = true;
  ads->answerAtOnce = false;
  DialogGameOver* d = Open(true);
  // The 0.7 seconds cover the show clip; 3.2 seconds of the count leave 1.8, which reads as 2.
  // Running on for another second it would read 1, so the unchanged text proves the freeze.
  Seconds(0.7f + 3.2f);
  Tap(d->buttonSkipLevel->GetNode());
  const float fill = d->imageTimer->FillAmount();
  const std::string text = d->textTimer->GetText();
  EXPECT_EQ(text, "2");
  Seconds(1.0f);
  EXPECT_EQ(d->imageTimer->FillAmount(), fill);
  EXPECT_EQ(d->textTimer->GetText(), text);
}

struct SkipCase {
  bool earned;
  // Added to the level: 1 after a watched video, 0 after one that earned nothing, while the scene
  // is loaded once in both cases.
  int levelStep;
  const char* line;
};

class DialogGameOverSkipTest : public DialogGameOverTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(DialogGameOverSkipTest, SkipMovesOnOnlyWhenTheVideoWasWatched) {
  ads->grant = GetParam().earned;
  DialogGameOver* d = Open(false);
  Seconds(0.8f);
  Tap(d->buttonSkipLevel->GetNode());
  EXPECT_EQ(ads->rewardedRequests, 1);
  EXPECT_TRUE(log.Has(std::string("#DialogGameOver# ") + GetParam().line));
  EXPECT_EQ(d->State(), DialogState::CLOSING);
  EXPECT_EQ(Loads(), 0) << "the scene loads once the hide clip is over";
  Seconds(0.5f);
  EXPECT_EQ(Level().amount, levelBefore + GetParam().levelStep);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(Morvane::Gapdrive::Controller::Instance()->missionStartedType,
            GetParam().earned ? Morvane::Gapdrive::Controller::MissionStartedType::SKIP_LEVEL
                              : Morvane::Gapdrive::Controller::MissionStartedType::RESTART_LEVEL);
}

INSTANTIATE_TEST_SUITE_P(Answers, DialogGameOverSkipTest,
                         ::testing::Values(SkipCase{true, 1, "giveReward"}, SkipCase{false, 0, "dont giveReward"}));

TEST_F(DialogGameOverTest, RestartShowsAnInterstitialOnlyWhenOneIsReady) {
  for (bool ready : {false, true}) {
    ads->interstitialReady = ready;
    ads->interstitialRequests = 0;
    // Open takes new counts, so each pass expects one load of its own rather than a running total.
    DialogGameOver* d = Open(false);
    Seconds(0.8f);
    Tap(d->buttonRestart->GetNode());
    EXPECT_EQ(ads->interstitialRequests, ready ? 1 : 0);
    EXPECT_TRUE(log.Has(std::string("#DialogGameOver# Game.ShowFailInterstitial ") + (ready ? "True" : "False")));
    Seconds(0.5f);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(Level().amount, levelBefore);
    Frames(3);  // the reloaded scene clears the dialogs
    Dialogs()->Clear(true);
  }
}

// A second tap while the video is being watched or the dialog hides must not skip two levels
// or load two scenes: the first choice wins.
TEST_F(DialogGameOverTest, SecondTapWhileTheVideoPlaysIsIgnored) {
  ads->answerAtOnce = false;
  DialogGameOver* d = Open(false);
  Seconds(0.8f);
  Tap(d->buttonSkipLevel->GetNode());
  Tap(d->buttonSkipLevel->GetNode());
  Tap(d->buttonRestart->GetNode());
  EXPECT_EQ(ads->rewardedRequests, 1);
  EXPECT_EQ(ads->interstitialRequests, 0);
  // Until this answer the first choice is still pending; the restart tapped in the meantime must
  // not add a second load.
  ads->FinishRewarded(true);
  Seconds(0.5f);
  EXPECT_EQ(Level().amount, levelBefore + 1);
  EXPECT_EQ(Loads(), 1);
}

TEST_F(DialogGameOverTest, SecondTapWhileTheDialogHidesIsIgnored) {
  DialogGameOver* d = Open(false);
  Seconds(0.8f);
  Tap(d->buttonRestart->GetNode());
  ASSERT_EQ(d->State(), DialogState::CLOSING);
  // Calling the handlers directly bypasses touch input, so the dialog itself has to turn the later
  // choices down.
  d->OnRestartClick(d->buttonRestart.Get());
  d->OnSkipLevel(d->buttonSkipLevel.Get());
  Seconds(0.5f);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(ads->rewardedRequests, 0);
  EXPECT_EQ(Level().amount, levelBefore);
}

TEST_F(DialogGameOverTest, VideoAnsweringAfterTheDialogWasClearedDoesNothing) {
  ads->answerAtOnce = false;
  DialogGameOver* d = Open(false);
  Seconds(0.8f);
  Tap(d->buttonSkipLevel->GetNode());
  Dialogs()->Clear(true);
  // The pooled copy may already be in use again when the late answer arrives.
  DialogGameOver* again = Open(false);
  // Answers the request of the cleared dialog. Acting on it would raise the level, load a scene
  // and close the reopened dialog, which the checks below rule out.
  ads->FinishRewarded(true);
  Seconds(0.5f);
  EXPECT_EQ(Level().amount, levelBefore);
  EXPECT_EQ(Loads(), 0);
  EXPECT_EQ(again->State(), DialogState::OPEN);
}

}  // namespace
