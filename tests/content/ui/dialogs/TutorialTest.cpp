/*
 * Checks the start screen: its car badge, the press that starts a run, the idle rebuild of the
 * level, its buttons and the looping hint. Tests open the screen through the dialog manager, move
 * time with Frames and Seconds, and tap either a button or an empty spot. Many checks hinge on the
 * dialog state, which goes from OPENING to OPEN to CLOSING and ends in the pool, since a press on
 * the screen counts only while it is OPEN.
 */
#include "ui/dialogs/Tutorial.h"

#include <gtest/gtest.h>

#include "data/PriceDef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/content/ui/GameUiFixture.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogShop.h"

namespace {

using Morvane::DialogState;
using Morvane::Gapdrive::Tutorial;

class TutorialTest : public ui_testing::GameUiFixture {
 protected:
  void SetUp() override { Boot(); }
  Tutorial* Open() { return Dialogs()->AddDialog<Tutorial>([](Tutorial* t) { t->Init(); }); }
  /// A spot on the start screen away from its buttons.
  glm::vec2 EmptySpot() const { return glm::vec2(540.0f, 1300.0f); }
  // Reads the badge's own node, so the check does not depend on the screen's fade.
  bool Badge(Tutorial* t) const { return t->counter->GetNode()->ActiveSelf(); }
};

TEST_F(TutorialTest, BadgeShowsOnceTheNextCarIsAffordable) {
  const int price = Player()->CurrentCarPrice()->price;
  ASSERT_GT(price, 0);
  // Starts one coin short of the price, so that a single coin crosses the limit in both
  // directions. The badge must follow the coin total while the screen stays open.
  Coins().SetAmount(price - 1, Resource::Condition::OVERRIDE);
  Tutorial* t = Open();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(Badge(t));
  EXPECT_EQ(t->number->GetText(), "1");
  Coins().AddAmount(1);
  EXPECT_TRUE(Badge(t));
  Coins().AddAmount(-1);
  EXPECT_FALSE(Badge(t));
}

TEST_F(TutorialTest, BadgeStaysHiddenOnceEveryCarIsOwned) {
  Coins().SetAmount(1000000000, Resource::Condition::OVERRIDE);
  for (const auto& car : Player()->PlayerCars().Defs) Player()->BuyCar(car);
  ASSERT_EQ(Player()->PlayerCars().NumCarsOwned(), static_cast<int>(Player()->PlayerCars().Defs.size()));
  // The purchases are over, so the coins are filled up again. A lack of coins can then not be the
  // reason why the badge is hidden.
  Coins().SetAmount(1000000000, Resource::Condition::OVERRIDE);
  Tutorial* t = Open();
  EXPECT_FALSE(Badge(t));
}

TEST_F(TutorialTest, APressBeforeTheScreenHasFadedInIsIgnoredAndThenAPressStartsTheRun) {
  Tutorial* t = Open();
  // Six frames land inside the fade-in. The assertions on alpha guard this, because a press before
  // or after the fade would test something else.
  Frames(6, DT);
  const float alpha = t->canvasGroup->Alpha();
  ASSERT_GT(alpha, 0.0f);
  ASSERT_LT(alpha, 1.0f);
  EXPECT_EQ(t->State(), DialogState::OPENING);
  TapAt(EmptySpot());
  EXPECT_EQ(t->State(), DialogState::OPENING);
  EXPECT_GT(t->canvasGroup->Alpha(), alpha) << "the fade-in goes on";
  EXPECT_EQ(Model()->State(), Morvane::Gapdrive::GameState::MENU);

  Seconds(0.3f);
  ASSERT_EQ(t->State(), DialogState::OPEN);
  EXPECT_EQ(t->canvasGroup->Alpha(), 1.0f);
  TapAt(EmptySpot());
  EXPECT_EQ(Model()->State(), Morvane::Gapdrive::GameState::RUNNING);
  EXPECT_EQ(t->State(), DialogState::CLOSING);
  EXPECT_LT(t->canvasGroup->Alpha(), 1.0f) << "fades out";
  // Further presses while it fades must not start the run again.
  const int starts = log.Count("RUNNING");
  TapAt(EmptySpot());
  EXPECT_EQ(log.Count("RUNNING"), starts);
  Seconds(0.3f);
  EXPECT_TRUE(t->IsPooled());
  EXPECT_FALSE(log.HasFragment("already despawned"));
  EXPECT_TRUE(Dialogs()->ActiveDialogs().empty());
}

TEST_F(TutorialTest, StayingOpenRebuildsTheIdleLevelEveryFifteenSeconds) {
  // Each build of the game's level lays a fresh road sequence; the test takes it away after
  // every look, so a sequence seen again was laid by a rebuild since.
  auto rebuilt = [this] {
    // Looking also clears the sequence, so a call reports what was laid since the previous call.
    const bool laid = !Model()->RoadsDefinition.empty();
    Model()->RoadsDefinition.clear();
    return laid;
  };
  Tutorial* t = Open();
  // Throws away the sequence left from booting and opening, which would otherwise pass for a
  // rebuild.
  rebuilt();
  // Measured from opening, the looks fall at 14.5, 15.5, 29.5 and 30.5 seconds. The rebuilds must
  // therefore come around 15 and 30.
  Seconds(14.5f);
  EXPECT_FALSE(rebuilt());
  Seconds(1.0f);
  EXPECT_TRUE(rebuilt());
  Seconds(14.0f);
  EXPECT_FALSE(rebuilt());
  Seconds(1.0f);
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(t->State(), DialogState::OPEN);
  // Gone with the screen: no rebuild under a run.
  TapAt(EmptySpot());
  // Longer than one interval, so a timer that outlived the screen would show itself.
  Seconds(16.0f);
  EXPECT_FALSE(rebuilt());
}

TEST_F(TutorialTest, RemoveAdsHidesItsButtonAtOnce) {
  Tutorial* t = Open();
  Seconds(0.5f);
  ASSERT_TRUE(t->removeAdsButton->GetNode()->ActiveSelf());
  Tap(t->removeAdsButton->GetNode());
  EXPECT_FALSE(Player()->HasAds());
  EXPECT_FALSE(t->removeAdsButton->GetNode()->ActiveSelf());
  EXPECT_EQ(t->State(), DialogState::OPEN) << "a button press is not a press of the screen";
}

TEST_F(TutorialTest, WithoutNetworkTheRemoveAdsButtonIsHiddenFromTheStart) {
  // Set before the screen opens, because the button must be hidden from the start. The log line
  // checked below shows that ads are still on, so the network is what hides it.
  engine->GetDevice().reachability = engine::NetworkReachability::NOT_REACHABLE;
  Tutorial* t = Open();
  EXPECT_FALSE(t->removeAdsButton->GetNode()->ActiveSelf());
  EXPECT_TRUE(log.Has("#Tutorial# UpdateButtons Controller.Model.HasAds True"));
}

TEST_F(TutorialTest, CarCollectionOpensTheShopAndFadesOut) {
  Tutorial* t = Open();
  Seconds(0.5f);
  const int sounds = Sounds();
  Tap(t->carCollectionButton->GetNode());
  EXPECT_EQ(Sounds(), sounds + 1);
  EXPECT_EQ(AudioSource()->LastOneShot(), tapClip);
  EXPECT_EQ(t->State(), DialogState::CLOSING);
  EXPECT_NE(Dialogs()->GetDialog<Morvane::Gapdrive::DialogShop>(), nullptr);
  // A second press while it fades opens nothing more.
  Tap(t->carCollectionButton->GetNode());
  Seconds(0.3f);
  EXPECT_TRUE(t->IsPooled());
  // The shop opens without starting a run, which is why the state is PAUSED and not RUNNING.
  EXPECT_EQ(Model()->State(), Morvane::Gapdrive::GameState::PAUSED) << "the shop holds the world; the run does not start";
}

TEST_F(TutorialTest, HintLoopsWhileTheScreenIsOpen) {
  Tutorial* t = Open();
  Seconds(5.0f);
  EXPECT_TRUE(t->tutorialAnimation);
  engine::Node* finger = t->GetNode()->Find("Hint/Finger");
  ASSERT_NE(finger, nullptr);
  // Both extremes start at 0 and are widened over 150 frames. Passing -200 and 200 proves a swing
  // to both sides, and the five seconds before show that the animation is still going by then.
  float least = 0.0f, most = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Frames(1, DT);
    least = std::min(least, finger->localPosition.x);
    most = std::max(most, finger->localPosition.x);
  }
  EXPECT_LT(least, -200.0f);
  EXPECT_GT(most, 200.0f);
}

}  // namespace
