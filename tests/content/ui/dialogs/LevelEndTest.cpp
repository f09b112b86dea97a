/*
 * Drives the level-end card and the level-finish transition in a booted game and checks what is
 * paid, when the next scene loads and which taps are refused. Typically a test opens the card with
 * a reward and a speed bonus, lets the presentation run out, taps claim or multiply and compares
 * the coin total with its starting value. Opening the card also notes how many loads the log
 * holds, so loads are counted from that moment. The ads object answers at once or waits for
 * FinishRewarded or FinishInterstitial, which lets a test act while a video is still open.
 */
#include "ui/dialogs/DialogLevelEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/VideoPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "tests/content/ui/GameUiFixture.h"
#include "ui/ButtonBase.h"
#include "ui/RunAccess.h"
#include "ui/dialogs/LevelFinishDialog.h"

namespace {

using Morvane::DialogState;
using Morvane::Gapdrive::DialogLevelEnd;
using Morvane::Gapdrive::GameState;
using Morvane::Gapdrive::LevelFinishDialog;

class LevelEndTest : public ui_testing::GameUiFixture {
 protected:
  static constexpr float PRESENTATION_SECONDS = 6.0f;  // show clip and the whole reward sequence

  void SetUp() override {
    Boot();
    // A fixed start of 100 makes the expected totals readable: 157 is 100 plus the plain reward of
    // 57, 271 is 100 plus the tripled 171.
    Coins().SetAmount(100, Resource::Condition::OVERRIDE);
  }
  // The load count is taken before the dialog is added, so a load caused by opening would be
  // counted too. The bonus goes in twice and the multiply factor is fixed at 3.
  DialogLevelEnd* Open(int reward, int bonus) {
    loadsBefore = LoadLines();
    return Dialogs()->AddDialog<DialogLevelEnd>([=](DialogLevelEnd* d) { d->Init(reward, bonus, 3, bonus); });
  }
  int Loads() const { return LoadLines() - loadsBefore; }
  void Claim(DialogLevelEnd* d) { Tap(d->ButtonClaim->GetNode()); }
  void Multiply(DialogLevelEnd* d) { Tap(d->ButtonAd->GetNode()); }

  int loadsBefore = 0;
};

// Finishing a level through the game's own finish, the way the run loop does: the counter is
// raised first. The transition names the level just finished and analytics the level reached,
// also past the end of the level table, where levels map onto other definitions.
TEST_F(LevelEndTest, TheFinishNamesTheLevelJustFinishedAndReportsTheLevelReached) {
  // The counter stands one above the finished level. For 30 it is set to 31: the transition must
  // read "30", analytics must log 31, and 32 must not appear, which would mean the level was
  // raised twice.
  for (int finished : {1, 2, 30, 31, 40, 123}) {
    Dialogs()->Clear(true);
    Level().SetAmount(finished + 1, Resource::Condition::OVERRIDE);
    log.Clear();
    // The cast yields null if the current game is of another type, and the assertion then stops
    // the test before the pointer is used.
    auto* game = dynamic_cast<Morvane::Gapdrive::Game*>(Morvane::Gapdrive::RunAccess::CurrentGame());
    ASSERT_NE(game, nullptr);
    game->FinishLevel();
    Frames(2, DT);
    auto* transition = Dialogs()->GetDialog<LevelFinishDialog>();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->levelNumberText->GetText(), std::to_string(finished));
    EXPECT_TRUE(log.Has("PublisherSdk.LevelUp " + std::to_string(finished + 1))) << finished;
    EXPECT_EQ(log.Count("PublisherSdk.LevelUp " + std::to_string(finished + 2)), 0) << finished;
  }
}

// The card opens on the bare reward of 50 and counts the bonus of 7 into it, giving 57. A plain
// claim ignores the factor 3, so the total becomes 100 + 57 = 157.
TEST_F(LevelEndTest, CountsTheSpeedBonusUpAndAClaimPaysTheSum) {
  DialogLevelEnd* d = Open(50, 7);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->textReward->GetText(), "50");
  EXPECT_EQ(d->textRewardFactor->GetText(), "3x");
  EXPECT_EQ(d->textCoins->GetText(), "100");
  EXPECT_FALSE(d->ButtonAd->GetNode()->ActiveSelf()) << "no video ready";
  EXPECT_EQ(d->ButtonClaim->Text()->GetText(), "Claim");
  Seconds(PRESENTATION_SECONDS);
  EXPECT_EQ(d->textReward->GetText(), "57");
  EXPECT_EQ(Model()->State(), GameState::PAUSED);
  EXPECT_FALSE(Model()->Paused()) << "the run stops without the pause menu";
  EXPECT_NEAR(d->ButtonClaimHolder->Alpha(), 1.0f, 1e-4f);
  Claim(d);
  // The coin total changes at the tap while the text on the card still reads 100. A check on the
  // payment must therefore read the amount and not the label.
  EXPECT_EQ(Coins().amount, 157) << "paid at the claim";
  // The coins fly into the counter, which counts them in, and then the next level loads.
  EXPECT_EQ(d->textCoins->GetText(), "100");
  EXPECT_EQ(Loads(), 0);
  // Halfway through the flight the label has to lie strictly between 100 and 157, which shows that
  // it counts instead of jumping. The second half gets 0.1 s of slack so that the landing and the
  // load are surely over.
  Seconds(DialogLevelEnd::ClaimFlightSeconds(57) * 0.5f);
  const int shown = std::stoi(d->textCoins->GetText());
  EXPECT_GT(shown, 100);
  EXPECT_LT(shown, 157);
  EXPECT_EQ(Loads(), 0);
  Seconds(DialogLevelEnd::ClaimFlightSeconds(57) * 0.5f + 0.1f);
  EXPECT_EQ(d->textCoins->GetText(), "157");
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(Morvane::Gapdrive::Controller::Instance()->missionStartedType,
            Morvane::Gapdrive::Controller::MissionStartedType::NEW_LEVEL);
}

TEST_F(LevelEndTest, ClaimIsNotTakenBeforeItsButtonHasFadedIn) {
  DialogLevelEnd* d = Open(50, 7);
  // After 1.5 s the presentation is still running, so the tap must neither pay nor load.
  Seconds(1.5f);
  Claim(d);
  EXPECT_EQ(Coins().amount, 100);
  EXPECT_EQ(Loads(), 0);
}

// One answer of the rewarded video and the sum it leads to: (50 + 7) * 3 = 171 when the video was
// earned, the plain 57 when it was not.
struct VideoCase {
  bool earned;
  int paid;
};
class LevelEndVideoTest : public LevelEndTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(LevelEndVideoTest, MultiplyPaysTheFactorOnlyForAWatchedVideo) {
  // The video has to be ready before the card opens, because the multiply button and the "Miss
  // Out" label are checked right after opening.
  ads->rewardedReady = true;
  ads->grant = GetParam().earned;
  DialogLevelEnd* d = Open(50, 7);
  EXPECT_TRUE(d->ButtonAd->GetNode()->ActiveSelf());
  EXPECT_EQ(d->ButtonClaim->Text()->GetText(), "Miss Out");
  Seconds(PRESENTATION_SECONDS);
  Multiply(d);
  EXPECT_EQ(Coins().amount, 100) << "paid once the count-up is over";
  // Long enough for the count-up to end, the payment to be made and the card to close and return
  // to its pool.
  Seconds(1.6f);
  EXPECT_TRUE(d->IsPooled());
  EXPECT_EQ(Coins().amount, 100 + GetParam().paid);
  EXPECT_EQ(Loads(), 1);
  // Having asked for a rewarded video, the player gets no interstitial on top, whether or not the
  // reward was granted.
  EXPECT_EQ(ads->interstitialRequests, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, LevelEndVideoTest, ::testing::Values(VideoCase{true, 171}, VideoCase{false, 57}));

TEST_F(LevelEndTest, CountUpOfTheMultipliedRewardReachesIt) {
  ads->rewardedReady = true;
  // With the answer held back, the count-up starts at FinishRewarded, so the times below are
  // measured from a known moment.
  ads->answerAtOnce = false;
  DialogLevelEnd* d = Open(50, 7);
  Seconds(PRESENTATION_SECONDS);
  Multiply(d);
  ads->FinishRewarded(true);
  // Half a second in, the reward must be on its way between 57 and 171. After 1.05 s in total it
  // has arrived and been paid: 100 + 171 = 271.
  Seconds(0.5f);
  EXPECT_GT(d->Reward(), 57);
  EXPECT_LT(d->Reward(), 171);
  Seconds(0.55f);
  EXPECT_EQ(Coins().amount, 271);
}

TEST_F(LevelEndTest, NothingToPayStillMovesOn) {
  DialogLevelEnd* d = Open(0, 0);
  Seconds(PRESENTATION_SECONDS);
  Claim(d);
  EXPECT_EQ(Coins().amount, 100);
  // With nothing to fly into the counter there is no flight to wait for, and the load is expected
  // straight after the tap.
  EXPECT_EQ(Loads(), 1);
}

TEST_F(LevelEndTest, NoSpeedBonusCountsNothingAndTicksNoCoin) {
  DialogLevelEnd* d = Open(50, 0);
  // Sampled after opening, so a sound made by the opening itself does not count as a coin tick.
  const int sounds = Sounds();
  Seconds(PRESENTATION_SECONDS);
  EXPECT_EQ(d->textReward->GetText(), "50");
  EXPECT_EQ(Sounds(), sounds);
}

// The speed-bonus ribbon rises to count a bonus, and only then.
TEST_F(LevelEndTest, TheSpeedBonusRibbonShowsOnlyWhenABonusWasEarned) {
  for (const int bonus : {0, 7}) {
    DialogLevelEnd* d = Open(50, bonus);
    ASSERT_NE(d, nullptr);
    const float hidden = d->timeHolder->AnchoredPosition().y;
    float highest = hidden;
    // The height is followed frame by frame and its peak kept, so the result does not depend on
    // where the ribbon stands when the presentation ends.
    for (float t = 0.0f; t < PRESENTATION_SECONDS; t += DT) {
      Frames(1, DT);
      highest = std::max(highest, d->timeHolder->AnchoredPosition().y);
    }
    EXPECT_LT(hidden, 0.0f) << bonus;
    // Comparing two booleans covers both cases in one line: with bonus 0 both sides must be false,
    // with bonus 7 both must be true. The margin of 1 keeps tiny movements from counting as a
    // rise.
    EXPECT_EQ(highest > hidden + 1.0f, bonus > 0) << "bonus " << bonus << ": rose to " << highest << " from " << hidden;
    Dialogs()->Clear(true);
    Frames(2, DT);
  }
}

TEST_F(LevelEndTest, CountUpTicksAtMostTenTimesASecond) {
  // A bonus of 500 would give hundreds of ticks at one per coin. The bounds of 5 and 11 show that
  // the ticks follow time and not the number of coins.
  Open(50, 500);
  const int sounds = Sounds();
  Seconds(PRESENTATION_SECONDS);
  EXPECT_GE(Sounds() - sounds, 5);
  EXPECT_LE(Sounds() - sounds, 11);
  EXPECT_EQ(AudioSource()->LastOneShot(), coinClip);
}

TEST_F(LevelEndTest, MultiplyDuringTheFadeInStopsThePresentation) {
  ads->rewardedReady = true;
  ads->answerAtOnce = false;
  DialogLevelEnd* d = Open(50, 7);
  // Into the fade of the claim button, the last step of the presentation.
  float alpha = 0.0f;
  // Steps single frames until the claim button reaches an alpha of 0.3, giving up after 600. The
  // assignment inside the condition leaves the last value in alpha, and the two assertions then
  // confirm that the fade had begun and was not finished.
  for (int i = 0; i < 600 && (alpha = d->ButtonClaimHolder->Alpha()) < 0.3f; ++i) Frames(1, DT);
  ASSERT_GT(alpha, 0.0f);
  ASSERT_LT(alpha, 1.0f);
  Multiply(d);
  // Read after the tap as the reference for the fade-out. If the presentation went on running it
  // would push the alpha up again, and the check 0.1 s later would fail.
  const float atTap = d->ButtonClaimHolder->Alpha();
  Seconds(0.1f);
  EXPECT_LT(d->ButtonClaimHolder->Alpha(), atTap) << "fades out from where it was";
  EXPECT_GT(d->ButtonClaimHolder->Alpha(), 0.0f);
  Seconds(0.5f);
  EXPECT_EQ(d->ButtonClaimHolder->Alpha(), 0.0f);
  EXPECT_FALSE(d->ButtonAd->GetNode()->ActiveSelf());
}

// A second tap on claim, or a claim while the video plays, must not pay twice or load two
// scenes: the first choice wins, and the payment comes before the load.
TEST_F(LevelEndTest, DoubleClaimPaysOnce) {
  ads->interstitialReady = true;
  // Holding the interstitial open creates a third moment for a tap. Claims are tried during the
  // flight, while the interstitial is pending and after the load, and the total must stay at 157
  // throughout.
  ads->answerAtOnce = false;
  DialogLevelEnd* d = Open(50, 7);
  Seconds(PRESENTATION_SECONDS);
  Claim(d);
  Claim(d);
  EXPECT_EQ(Coins().amount, 157);
  Seconds(DialogLevelEnd::ClaimFlightSeconds(57) + 0.1f);
  Claim(d);
  EXPECT_EQ(Coins().amount, 157);
  EXPECT_EQ(ads->interstitialRequests, 1);
  EXPECT_EQ(Loads(), 0) << "waits for the interstitial";
  ads->FinishInterstitial();
  EXPECT_EQ(Loads(), 1);
  Claim(d);
  EXPECT_EQ(Coins().amount, 157);
  EXPECT_EQ(Loads(), 1);
}

TEST_F(LevelEndTest, ClaimWhileTheVideoPlaysIsIgnored) {
  ads->rewardedReady = true;
  ads->answerAtOnce = false;
  DialogLevelEnd* d = Open(50, 7);
  Seconds(PRESENTATION_SECONDS);
  Multiply(d);
  // The handlers are called directly, so the refusal has to come from them and not from the
  // buttons' input handling.
  d->OnClaimClick(d->ButtonClaim.Get());
  d->OnAdClick(d->ButtonAd.Get());
  EXPECT_EQ(ads->rewardedRequests, 1);
  EXPECT_EQ(Coins().amount, 100);
  ads->FinishRewarded(true);
  Seconds(1.2f);
  EXPECT_EQ(Coins().amount, 271);
  EXPECT_EQ(Loads(), 1);
}

// The level counter is saved at the finish, so a reward still on the card when a phone kills the
// game would be gone for good: sent away, the card pays and saves what is owed, and whatever the
// player does after coming back pays only the rest.
TEST_F(LevelEndTest, SentAwayTheCardPaysAndSavesTheRewardAndAfterwardsOnlyTheRest) {
  struct Case {
    const char* what;
    bool video;  // multiply: sent away while the video plays, which is then watched
    // The coin total at the end. The pause pays 57 in both cases, giving 157. A claim then owes
    // nothing more, while the watched video owes 171 - 57 = 114, giving 271.
    int finally;
  };
  for (const Case& c : {Case{"claim after coming back", false, 157}, Case{"the video watched after", true, 271}}) {
    SCOPED_TRACE(c.what);
    Dialogs()->Clear(true);
    Coins().SetAmount(100, Resource::Condition::OVERRIDE);
    ads->rewardedReady = c.video;
    ads->answerAtOnce = false;
    DialogLevelEnd* d = Open(50, 7);
    Seconds(PRESENTATION_SECONDS);
    // The video must be requested before the pause, so that the 57 is paid while the answer is
    // still outstanding.
    if (c.video) Multiply(d);
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(true);  // a second notice pays nothing more
    EXPECT_EQ(Coins().amount, 157);
    EXPECT_EQ(Player()->Data().coins, 157) << "in the save game";
    engine->SetApplicationPaused(false);
    if (c.video) {
      ads->FinishRewarded(true);
      Seconds(1.2f);
    } else {
      Claim(d);
      Seconds(DialogLevelEnd::ClaimFlightSeconds(57) + 0.1f);
    }
    EXPECT_EQ(Coins().amount, c.finally);
    EXPECT_EQ(Loads(), 1);
  }
}

// Sent away before the card opened, the reward was paid then: the card shows it arrive but pays
// only what its video adds.
TEST_F(LevelEndTest, ARewardPaidBeforeTheCardOpenedIsNotPaidAgain) {
  for (const bool video : {false, true}) {
    SCOPED_TRACE(video ? "video" : "claim");
    Dialogs()->Clear(true);
    // Stands for 100 coins plus the 57 already paid. The claim must leave 157, and the video may
    // add just 171 - 57 = 114, giving 271.
    Coins().SetAmount(157, Resource::Condition::OVERRIDE);
    ads->rewardedReady = video;
    ads->answerAtOnce = true;
    ads->grant = true;
    // Open cannot be used here because CountAsPaid has to follow Init in the same callback, so the
    // load count is noted by hand.
    loadsBefore = LoadLines();
    DialogLevelEnd* d = Dialogs()->AddDialog<DialogLevelEnd>([](DialogLevelEnd* end) {
      end->Init(50, 7, 3, 7);
      end->CountAsPaid(57);
    });
    Seconds(PRESENTATION_SECONDS);
    video ? Multiply(d) : Claim(d);
    // One wait serves both paths: the flight after a claim and the count-up after a video.
    Seconds(DialogLevelEnd::ClaimFlightSeconds(57) + 1.2f);
    EXPECT_EQ(Coins().amount, video ? 271 : 157);
    EXPECT_EQ(Loads(), 1);
  }
}

TEST_F(LevelEndTest, SentAwayDuringTheClaimsFlightPaysNothingMore) {
  DialogLevelEnd* d = Open(50, 7);
  Seconds(PRESENTATION_SECONDS);
  Claim(d);
  EXPECT_EQ(Coins().amount, 157);
  // The claim has already paid the 57, so the pause finds nothing owed. The application stays
  // paused to the end of the test, and the label must still reach 157.
  engine->SetApplicationPaused(true);
  Seconds(DialogLevelEnd::ClaimFlightSeconds(57) + 0.1f);
  EXPECT_EQ(Coins().amount, 157);
  EXPECT_EQ(d->textCoins->GetText(), "157");
}

TEST_F(LevelEndTest, TransitionShowsTheLevelJustDoneThenRunsItsActionOnce) {
  int calls = 0;
  LevelFinishDialog* t =
      Dialogs()->AddDialog<LevelFinishDialog>([&calls](LevelFinishDialog* d) { d->Init(5, [&calls] { ++calls; }); });
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(log.Has("#LevelFinishDialog# StartTransition"));
  // Init takes the level reached, 5, and the transition shows the one before it, 4.
  EXPECT_EQ(t->levelNumberText->GetText(), "4");
  Seconds(0.3f);
  EXPECT_GT(t->levelText->FontSize(), t->completeText->FontSize()) << "the last line grows a quarter later";
  Seconds(0.5f);
  EXPECT_GT(t->levelText->FontSize(), 100);
  EXPECT_EQ(calls, 0);
  // The action has not run at 0.8 s and has run once by 1.9 s, when the transition is closing.
  // Another half second returns it to the pool without a second call.
  Seconds(1.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t->State(), DialogState::CLOSING);
  Seconds(0.5f);
  EXPECT_TRUE(t->IsPooled());
  EXPECT_EQ(calls, 1);
}

TEST_F(LevelEndTest, TheBackgroundVideoPlaysFromItsFramesTextureOnceShown) {
  DialogLevelEnd* d = Open(50, 7);
  Seconds(2.0f);
  engine::VideoPlayer* player = d->videoPlayer.Get();
  ASSERT_TRUE(player->IsPlaying());
  ASSERT_NE(player->FramesTexture(), nullptr);
  EXPECT_EQ(d->videoImage->GetTexture(), player->FramesTexture());
  const int frame = player->Frame();
  Seconds(0.5f);
  EXPECT_NE(player->Frame(), frame) << "the rays turn";
  // The image must cut the same rectangle out of the texture as the player's current frame. With
  // the right texture but a stale rectangle the picture would stand still.
  const engine::Rect uv = player->FrameUvRect();
  const engine::Rect& shown = d->videoImage->UvRect();
  EXPECT_FLOAT_EQ(shown.x, uv.x);
  EXPECT_FLOAT_EQ(shown.y, uv.y);
  EXPECT_FLOAT_EQ(shown.width, uv.width);
  EXPECT_FLOAT_EQ(shown.height, uv.height);
}

}  // namespace
