/*
 * Plays the car shop through real input on a booted scene and checks paging, buying, the roulette,
 * selection, the ad button and the ways out. A purchase is paid for, added to the owned cars and
 * saved at the press; the roulette that follows decides just when the slot opens and the car
 * becomes selected. Many tests therefore check twice, once right after the press and once after
 * the roulette's time has passed. The car table, the coins and the stored save are shared between
 * the shop and the test, so cars and coins can be arranged before or after the shop opens. Waits
 * are chosen around five seconds of roulette and one landing second.
 */
#include "ui/dialogs/DialogShop.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/ShopTemplates.h"
#include "data/CarData.h"
#include "data/CarDef.h"
#include "data/PlayerCars.h"
#include "data/PriceDef.h"
#include "data/SaveData.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Preferences.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/Audio.h"
#include "tests/content/ui/GameUiFixture.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogShopItem.h"
#include "ui/dialogs/Tutorial.h"
#include "utils/PoolerPart.h"

namespace {

using Morvane::DialogState;
using Morvane::Gapdrive::DialogShop;
using Morvane::Gapdrive::DialogShopItem;
using Morvane::Gapdrive::GameState;
using Morvane::Gapdrive::Tutorial;

// The scene is registered in the constructor because SetUp boots it, and the pools have to be part
// of it by then.
class DialogShopTest : public ui_testing::GameUiFixture {
 protected:
  DialogShopTest() {
    // The real boot scene's dialog layer, with the shop's pools added the way the boot scene
    // adds them.
    engine->RegisterScene("Boot", [this](engine::Scene& scene) {
      // BuildBoot has to come first, as it creates the App root and the DialogPool node that are
      // looked up next.
      BuildBoot(scene);
      engine::Node* pools = scene.FindRoot("App")->Find("DialogPool");
      content::AddShopPools(*pools->GetComponent<Morvane::Utils::PoolerPart>());
    });
  }

  void SetUp() override {
    Boot();
    // Two separate clips replace the level's sounds, so a test can tell a roulette tick from the
    // unlock by comparing pointers.
    levelAudio->roulette = rouletteClip;
    levelAudio->unlock = unlockClip;
  }

  DialogShop* Open() {
    // The 0.6 seconds carry the shop past its opening phase, during which an exit press is
    // ignored. A test that needs the opening phase adds the dialog itself.
    DialogShop* shop = Dialogs()->AddDialog<DialogShop>([](DialogShop* s) { s->Init(); });
    Seconds(0.6f);
    return shop;
  }

  ::PlayerCars& Cars() const { return Player()->PlayerCars(); }
  // Asks the player anew on every call, so a test that compares coins after a purchase stores the
  // price first.
  int Price() const { return Player()->CurrentCarPrice()->price; }
  // OVERRIDE replaces the amount instead of adding to it, so earlier coins have no influence.
  void SetCoins(int amount) { Coins().SetAmount(amount, Resource::Condition::OVERRIDE); }
  /// Owns every car of `page` but `spare` of its slots (counted from the end).
  void OwnPage(int page, int spare = 0) {
    // For page 0 with one spare the loop covers slots 0 to 7 and leaves slot 8 alone; with eight
    // spare it covers slot 0. Cars already owned are skipped, so the starting car is not bought
    // twice.
    const int first = page * DialogShop::ITEMS_PER_PAGE;
    for (int i = first; i < first + DialogShop::ITEMS_PER_PAGE - spare; ++i) {
      const auto& def = Cars().Defs[static_cast<size_t>(i)];
      if (!Cars().GetCar(def)) Cars().BuyCar(def);
    }
  }
  /// Page index of the car definition `def` in table order.
  int PageOf(const std::shared_ptr<const CarDef>& def) const {
    const auto& defs = Cars().Defs;
    // Slot 10 gives 10 / 9 = 1, the second page. A definition that is not in the table counts as
    // one past the end, so with 27 cars it gives page 3, which does not exist.
    const auto at = std::find(defs.begin(), defs.end(), def) - defs.begin();
    return static_cast<int>(at) / DialogShop::ITEMS_PER_PAGE;
  }
  /// The car bought last.
  std::shared_ptr<CarData> Newest() const { return Cars().CarData().back(); }

  // An empty reference counts as hidden. The node's own flag is read, so a slot on a page out of
  // view can still count as shown.
  static bool Shown(const engine::Ref<engine::Node>& node) { return node && node->ActiveSelf(); }
  static int Lit(const DialogShop& shop, int page) {
    // Counts the highlights on one page; during the roulette this should be one, and before and
    // after it zero.
    int lit = 0;
    for (const auto& item : shop.items[static_cast<size_t>(page)]) lit += Shown(item->highlightedLocked) ? 1 : 0;
    return lit;
  }
  static bool IndicatorOn(const DialogShop& shop, int page) {
    return shop.indicators[static_cast<size_t>(page)]->GetNode()->GetComponent<engine::Toggle>()->IsOn();
  }
  static DialogShopItem* SlotOf(const DialogShop& shop, const std::shared_ptr<const CarDef>& def) {
    // Searches every page by pointer, so the definition must be the very object from the table.
    // The result is null when no slot holds it.
    for (const auto& page : shop.items) {
      for (const auto& item : page) {
        if (item->Def == def) return item.Get();
      }
    }
    return nullptr;
  }

  /// A horizontal swipe of `dx` pixels at height `y` across the pages. The game takes one
  /// pointer, finger 0, which is also the mouse.
  void Swipe(float dx, float y = 1000.0f) {
    // The path is centred on x = 540: for dx = -420 the finger goes down at 750 and ends at 330,
    // in eight moves of 52.5 pixels with a frame after each, so the scroller sees a drag and not a
    // jump. The final 0.4 seconds let the page snap into place.
    const int finger = 0;
    const glm::vec2 from(540.0f - dx * 0.5f, y);
    engine::Input::PointerDown(finger, from);
    Frames(1, DT);
    for (int i = 1; i <= 8; ++i) {
      engine::Input::PointerMove(finger, from + glm::vec2(dx * static_cast<float>(i) / 8.0f, 0.0f));
      Frames(1, DT);
    }
    engine::Input::PointerUp(finger, from + glm::vec2(dx, 0.0f));
    Frames(1, DT);
    Seconds(0.4f);
  }

  // Goes through the pointer, so a button that is not interactable stops it. Tests that want to
  // get past the button call OnBuyClick directly.
  void TapBuy(DialogShop* shop) { Tap(shop->ButtonBuy->GetNode()); }
  const engine::AudioClip* LastSound() const { return AudioSource()->LastOneShot().get(); }
  // The raw text, so a test can look for an exact piece of JSON, including the order of the owned
  // cars.
  std::string SavedText() const { return engine::Preferences::GetString("save"); }

  std::shared_ptr<engine::AudioClip> rouletteClip =
      std::make_shared<engine::AudioClip>("roulette", std::vector<int16_t>(100, 0), 1000);
  std::shared_ptr<engine::AudioClip> unlockClip =
      std::make_shared<engine::AudioClip>("unlock", std::vector<int16_t>(100, 0), 1000);
};

// A table size and the number of slots expected on each page, from the first page to the last.
struct PagingCase {
  int cars;
  std::vector<size_t> slotsPerPage;
};

class DialogShopPagingTest : public DialogShopTest, public testing::WithParamInterface<PagingCase> {};

TEST_P(DialogShopPagingTest, CarsFillPagesOfNineInTableOrder) {
  // A reference into the player's own table, so the edits below are what the shop reads. They have
  // to be made before Open, since Init builds the pages.
  auto& defs = Cars().Defs;
  ASSERT_EQ(defs.size(), 27u) << "the shipped car table";
  const auto shipped = defs;
  defs.resize(std::min(defs.size(), static_cast<size_t>(GetParam().cars)));
  // Pads the table by starting over from its front: for 28 cars, entry 27 is shipped[27 % 27], the
  // first car again.
  for (int i = static_cast<int>(defs.size()); i < GetParam().cars; ++i) defs.push_back(shipped[static_cast<size_t>(i % 27)]);

  DialogShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->items.size(), GetParam().slotsPerPage.size());
  EXPECT_EQ(shop->pages.size(), GetParam().slotsPerPage.size());
  EXPECT_EQ(shop->indicators.size(), GetParam().slotsPerPage.size());
  EXPECT_EQ(shop->scroller->PageCount(), static_cast<int>(GetParam().slotsPerPage.size()));
  // Runs on across the pages without a reset, so the first slot of the second page must hold
  // defs[9].
  size_t next = 0;
  for (size_t p = 0; p < shop->items.size(); ++p) {
    ASSERT_EQ(shop->items[p].size(), GetParam().slotsPerPage[p]) << "page " << p;
    for (const auto& item : shop->items[p]) EXPECT_EQ(item->Def, defs[next++]);
    EXPECT_EQ(IndicatorOn(*shop, static_cast<int>(p)), p == 0);
  }
  EXPECT_EQ(shop->activePage, 0);
  // Puts back the full table after it was shortened or padded.
  defs = shipped;
}

// Three full pages, one car more than three pages hold, and a table too small for a single page.
INSTANTIATE_TEST_SUITE_P(Shop, DialogShopPagingTest,
                         testing::Values(PagingCase{27, {9, 9, 9}}, PagingCase{28, {9, 9, 9, 1}},
                                         PagingCase{5, {5}}));

TEST_F(DialogShopTest, OwnedCarsShowTheirIconAndTheOthersTheLock) {
  DialogShop* shop = Open();
  const auto& owned = Cars().CarSelected();
  ASSERT_TRUE(owned);
  for (const auto& page : shop->items) {
    for (const auto& item : page) {
      // The player owns a single car at this point and it is the selected one, so one flag stands
      // for both owned and selected.
      const bool mine = item->Def == owned->Def;
      EXPECT_EQ(item->Data != nullptr, mine);
      EXPECT_EQ(item->carImage->Enabled(), mine);
      EXPECT_EQ(Shown(item->locked), !mine);
      EXPECT_EQ(Shown(item->selected), mine);
      EXPECT_FALSE(Shown(item->highlightedLocked));
    }
  }
  EXPECT_NE(SlotOf(*shop, owned->Def)->carImage->GetSprite(), nullptr);
  EXPECT_EQ(Model()->State(), GameState::PAUSED);
}

TEST_F(DialogShopTest, ClosingTheShopFreesTheGpuCopiesOfTheIconsItShowed) {
  // Uploading a texture needs a GL context, which the headless window supplies. Where none can be
  // created the test is skipped, as there would be no GPU copies to look at.
  engine::Window window;
  engine::WindowConfig config;
  config.headless = true;
  config.width = 108;
  config.height = 192;
  std::string error;
  if (!window.Open(config, error)) GTEST_SKIP() << "no GL context: " << error;
  OwnPage(0);
  std::vector<std::shared_ptr<engine::Texture>> icons;
  // Each owned car gets a texture that the test holds too, so it can still be asked about its GPU
  // copy after the shop has closed.
  for (const auto& car : Cars().CarData()) {
    icons.push_back(engine::Texture::Solid(8, 8, engine::Colors::RED, "Icon"));
    car->icon = icons.back();
  }
  ASSERT_EQ(icons.size(), static_cast<size_t>(DialogShop::ITEMS_PER_PAGE));
  // Every visit uploads the icons it shows and frees them again on leaving, however often
  // the player comes back.
  for (int visit = 1; visit <= 2; ++visit) {
    // Closing the shop brings back the start screen, so the second visit has to clear it before
    // opening the shop again.
    Dialogs()->Clear(true);
    DialogShop* shop = Open();
    for (const auto& icon : icons) EXPECT_TRUE(icon->HasGpuCopy()) << "drawn during visit " << visit;
    shop->ButtonExit->OnClick();
    Seconds(0.5f);
    ASSERT_TRUE(shop->IsPooled());
    for (const auto& icon : icons) EXPECT_FALSE(icon->HasGpuCopy()) << "left after visit " << visit;
    EXPECT_EQ(icons.front()->GetPixel(0, 0), engine::Colors::RED) << "the CPU copy stays for the next visit";
  }
}

// The pages run across the whole screen; the next one is seen only through the card, also
// while the dialog scales in and out and the strip would fit on the screen.
TEST_F(DialogShopTest, TheNeighbouringPagesAreSeenOnlyThroughTheCard) {
  DialogShop* shop = Open();
  ASSERT_GE(shop->pages.size(), 2u);
  // The mask is reached from an image on the second page, which proves that the mask found is the
  // one that clips that page.
  const auto* next = shop->pages[1]->GetNode()->GetComponentInChildren<engine::Image>();
  ASSERT_NE(next, nullptr);
  const engine::RectMask* mask = engine::RectMask::Of(*next);
  ASSERT_NE(mask, nullptr);
  engine::Rect clip;
  ASSERT_TRUE(mask->ScreenRect(clip));
  // Both edges lie strictly inside the screen, so the clip is narrower than the screen and content
  // can be on screen yet hidden.
  EXPECT_GT(clip.x, 0.0f);
  EXPECT_LT(clip.XMax(), static_cast<float>(engine::Screen::Width()));
  EXPECT_FALSE(clip.Contains(ScreenCenter(next->GetNode()))) << "the next page waits outside the card";
  // The counterpart to the check above: a slot of the page in view lies inside the clip, so the
  // clip is not simply misplaced.
  EXPECT_TRUE(clip.Contains(ScreenCenter(SlotOf(*shop, Cars().CarSelected()->Def)->GetNode())));
}

TEST_F(DialogShopTest, SwipesTurnThePagesAndTheirDots) {
  DialogShop* shop = Open();
  // A finger moving left brings the next page, one moving right the previous one.
  Swipe(-420.0f);
  EXPECT_EQ(shop->scroller->CurrentPage(), 1);
  EXPECT_EQ(shop->activePage, 1);
  EXPECT_TRUE(IndicatorOn(*shop, 1));
  EXPECT_FALSE(IndicatorOn(*shop, 0));
  // Starts on page 1 of the pages 0 to 2: the first swipe reaches page 2 and the second has
  // nowhere left to go.
  Swipe(-420.0f);
  Swipe(-420.0f);
  EXPECT_EQ(shop->activePage, 2) << "the last page stays";
  Swipe(420.0f);
  Swipe(420.0f);
  EXPECT_EQ(shop->activePage, 0);
  EXPECT_TRUE(IndicatorOn(*shop, 0));
  // A short drag snaps back; a swipe that starts on a slot turns the page and selects nothing.
  Swipe(-60.0f);
  EXPECT_EQ(shop->activePage, 0);
  const auto selected = Cars().CarSelected();
  Swipe(-420.0f, ScreenCenter(SlotOf(*shop, selected->Def)->GetNode()).y);
  EXPECT_EQ(shop->activePage, 1);
  EXPECT_EQ(Cars().CarSelected(), selected);
}

TEST_F(DialogShopTest, BuyRunsTheRouletteAndUnlocksACarOfTheShownPage) {
  DialogShop* shop = Open();
  Swipe(-420.0f);
  ASSERT_EQ(shop->activePage, 1);
  const int price = Price();
  // Five coins more than the price, so what remains shows that the price was subtracted and the
  // amount not just set to zero.
  SetCoins(price + 5);
  const auto selectedBefore = Cars().CarSelected();
  ASSERT_TRUE(shop->ButtonBuy->Button()->Interactable());
  EXPECT_EQ(shop->ButtonBuy->TextPrice()->GetText(), std::to_string(price));

  TapBuy(shop);
  // Bought and saved when the roulette starts; the slot opens only at its end.
  EXPECT_TRUE(shop->RouletteRunning());
  EXPECT_EQ(Coins().amount, 5);
  EXPECT_EQ(shop->textCoins->GetText(), "5");
  ASSERT_EQ(Cars().NumCarsOwned(), 2);
  const auto bought = Newest();
  EXPECT_EQ(PageOf(bought->Def), 1);
  // The saved list keeps the order of purchase: 3 is the car owned from the start, and the new
  // car's id follows it.
  EXPECT_NE(SavedText().find("\"carsOwned\":[3," + std::to_string(bought->Def->id) + "]"), std::string::npos)
      << SavedText();
  DialogShopItem* winner = SlotOf(*shop, bought->Def);
  // The car is owned already, but its slot has no data yet and so still looks locked; otherwise
  // the result would be visible before the roulette ends.
  EXPECT_EQ(winner->Data, nullptr);
  EXPECT_FALSE(shop->ButtonBuy->Button()->Interactable());

  // Counted from after the purchase, so just the ticks and the unlock are in the difference.
  // Falling evenly from 15 to 5 a second averages 10, which makes 50 ticks in five seconds and 51
  // sounds with the unlock.
  const int sounds = Sounds();
  Seconds(2.5f);
  EXPECT_EQ(Lit(*shop, 1), 1) << "one locked slot is lit at a time";
  EXPECT_EQ(Lit(*shop, 0), 0);
  EXPECT_EQ(LastSound(), rouletteClip.get());
  // Brings the total to 6.5 seconds, past the five seconds of roulette and the landing second.
  Seconds(4.0f);
  EXPECT_FALSE(shop->RouletteRunning());
  // From fifteen steps a second down to five: about fifty ticks over five seconds, then the
  // unlock.
  EXPECT_GE(Sounds() - sounds, 40);
  EXPECT_LE(Sounds() - sounds, 60);
  EXPECT_EQ(LastSound(), unlockClip.get());
  EXPECT_EQ(winner->Data, bought);
  EXPECT_FALSE(Shown(winner->locked));
  EXPECT_EQ(Lit(*shop, 1), 0);
  EXPECT_EQ(Cars().CarSelected(), bought);
  EXPECT_TRUE(Shown(winner->selected));
  EXPECT_FALSE(Shown(SlotOf(*shop, selectedBefore->Def)->selected));
  EXPECT_TRUE(shop->particleEffect->IsAlive());
  // The price was paid at the press, so the landing must not charge a second time.
  EXPECT_EQ(Coins().amount, 5);
}

TEST_F(DialogShopTest, ARouletteSwipedAwayFromComesBackIntoViewToLand) {
  SetCoins(Price());
  DialogShop* shop = Open();
  TapBuy(shop);
  const auto bought = Newest();
  ASSERT_EQ(PageOf(bought->Def), 0);
  // The waits add up to 1.0 + 0.4 + 3.9 = 5.3 seconds, plus the ten frames of the swipe. That is
  // after the five seconds of roulette and before the landing is over, when the page must be back
  // in view and the winner lit but still locked.
  Seconds(1.0f);
  Swipe(-420.0f);
  EXPECT_EQ(shop->activePage, 1) << "the pages still swipe while the roulette runs";
  // Into the landing second, which follows five seconds of roulette.
  Seconds(3.9f);
  EXPECT_EQ(shop->activePage, 0);
  EXPECT_EQ(shop->scroller->CurrentPage(), 0);
  EXPECT_TRUE(Shown(SlotOf(*shop, bought->Def)->highlightedLocked));
  Seconds(1.0f);
  EXPECT_EQ(Cars().CarSelected(), bought);
}

TEST_F(DialogShopTest, OneLockedCarOnThePageOpensAfterASecondWithoutTheRoulette) {
  // Leaves slot 8 as the one locked car of the page, so there is nothing to draw between and the
  // winner is known in advance.
  OwnPage(0, 1);
  const auto last = Cars().Defs[8];
  SetCoins(Price());
  DialogShop* shop = Open();
  TapBuy(shop);
  EXPECT_TRUE(log.Has("#DialogShop# Only 1 to buy"));
  EXPECT_TRUE(Cars().GetCar(last));
  EXPECT_TRUE(Shown(SlotOf(*shop, last)->highlightedLocked));
  const int sounds = Sounds();
  // The two waits stand on either side of one second: at 0.9 the slot is still closed, at 1.1 it
  // has opened.
  Seconds(0.9f);
  EXPECT_TRUE(shop->RouletteRunning());
  EXPECT_EQ(Sounds(), sounds) << "no roulette ticks";
  Seconds(0.2f);
  EXPECT_FALSE(shop->RouletteRunning());
  EXPECT_EQ(Sounds(), sounds + 1);
  EXPECT_EQ(LastSound(), unlockClip.get());
  EXPECT_EQ(Cars().CarSelected()->Def, last);
}

TEST_F(DialogShopTest, WithThePageAllOwnedBuyMovesOnAndBuysOnTheNextPage) {
  OwnPage(0);
  DialogShop* shop = Open();
  const int owned = Cars().NumCarsOwned();
  // Enough for exactly one car, so the zero coins checked below also prove that the press bought a
  // single one.
  SetCoins(Price());
  TapBuy(shop);
  // Checked without a further wait: the same press turns the page and buys there, so the player
  // need not press twice.
  EXPECT_EQ(shop->activePage, 1);
  EXPECT_EQ(shop->scroller->CurrentPage(), 1);
  EXPECT_TRUE(IndicatorOn(*shop, 1));
  ASSERT_EQ(Cars().NumCarsOwned(), owned + 1);
  EXPECT_EQ(PageOf(Newest()->Def), 1);
  EXPECT_EQ(Coins().amount, 0);
  // Longer than the six seconds of roulette and landing, so the car must be selected by now.
  Seconds(7.0f);
  EXPECT_EQ(Cars().CarSelected(), Newest());
}

TEST_F(DialogShopTest, WithTooFewCoinsBuyDoesNothing) {
  DialogShop* shop = Open();
  // One coin short is the closest amount that must fail. It is set while the shop is open, so the
  // button has to follow the change.
  SetCoins(Price() - 1);
  EXPECT_FALSE(shop->ButtonBuy->Button()->Interactable());
  TapBuy(shop);
  // A press that still arrives (the button's own state bypassed) buys nothing either.
  shop->OnBuyClick(shop->ButtonBuy.Get());
  EXPECT_FALSE(shop->RouletteRunning());
  EXPECT_EQ(Coins().amount, Price() - 1);
  EXPECT_EQ(Cars().NumCarsOwned(), 1);
  EXPECT_EQ(shop->activePage, 0);
  EXPECT_EQ(Lit(*shop, 0), 0);
}

TEST_F(DialogShopTest, WithTooFewCoinsAnAllOwnedPageOnlyMovesOn) {
  OwnPage(0);
  DialogShop* shop = Open();
  SetCoins(0);
  // Calls the handler directly, so the outcome does not depend on whether the button accepts a tap
  // without coins.
  shop->OnBuyClick(shop->ButtonBuy.Get());
  EXPECT_EQ(shop->activePage, 1);
  EXPECT_FALSE(shop->RouletteRunning());
  EXPECT_EQ(Cars().NumCarsOwned(), 9);
}

// Covers both forms of the wait, the full roulette and the one second for a last car. The name
// becomes the ending of the test's name.
struct SecondTapCase {
  const char* name;
  int spare;  // locked cars left on the first page
};

class DialogShopSecondTapTest : public DialogShopTest, public testing::WithParamInterface<SecondTapCase> {};

TEST_P(DialogShopSecondTapTest, ASecondBuyDuringTheRouletteSpendsNothingAndKeepsThePage) {
  OwnPage(0, GetParam().spare);
  const int owned = Cars().NumCarsOwned();
  // Coins for three cars, so a second purchase can be refused only because the roulette runs, not
  // because money is short.
  SetCoins(Price() * 3);
  DialogShop* shop = Open();
  TapBuy(shop);
  const int left = Coins().amount;
  ASSERT_TRUE(shop->RouletteRunning());
  ASSERT_TRUE(shop->ButtonBuy->Button()->Interactable()) << "enough coins for another car";
  // Half a second is still within the shorter of the two waits, the one second for a page's last
  // car.
  Seconds(0.5f);
  TapBuy(shop);
  // Pressed twice in different ways: the tap passes through the button, while the direct call
  // reaches the handler whatever the button does.
  shop->OnBuyClick(shop->ButtonBuy.Get());
  EXPECT_EQ(Coins().amount, left);
  EXPECT_EQ(Cars().NumCarsOwned(), owned + 1);
  // With the last car of the page just bought, page 0 has nothing left to buy. A press taken as a
  // normal one would move on to page 1 and take the opening slot out of view.
  EXPECT_EQ(shop->activePage, 0) << "the roulette's page stays in view";
  EXPECT_EQ(shop->scroller->CurrentPage(), 0);
  Seconds(7.0f);
  EXPECT_EQ(Cars().NumCarsOwned(), owned + 1);
  EXPECT_EQ(Cars().CarSelected(), Newest());
  EXPECT_EQ(LastSound(), unlockClip.get());
}

INSTANTIATE_TEST_SUITE_P(Shop, DialogShopSecondTapTest,
                         testing::Values(SecondTapCase{"Roulette", 8}, SecondTapCase{"LastCarOfThePage", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogShopTest, ClosingDuringTheRouletteKeepsTheBoughtCarOwnedAndSaved) {
  // Starts from a running game, so the MENU state at the end must come from leaving the shop and
  // cannot be left over from before.
  Model()->SetState(GameState::RUNNING);
  // Coins for two cars, so the late press further down could be paid for and has to be turned away
  // for another reason.
  SetCoins(Price() * 2);
  const int price = Price();
  DialogShop* shop = Open();
  const auto selectedBefore = Cars().CarSelected();
  TapBuy(shop);
  const auto bought = Newest();
  Seconds(1.0f);
  Tap(shop->ButtonExit->GetNode());
  EXPECT_EQ(shop->State(), DialogState::CLOSING);
  // The start screen opens over the closing shop; a buy that still reaches the shop buys nothing.
  shop->OnBuyClick(shop->ButtonBuy.Get());
  Seconds(0.5f);
  EXPECT_TRUE(shop->IsPooled());
  EXPECT_FALSE(shop->RouletteRunning());
  // One price of the two is left: the purchase is not refunded and the late press cost nothing.
  EXPECT_EQ(Coins().amount, price);
  EXPECT_EQ(Cars().NumCarsOwned(), 2);
  EXPECT_EQ(Cars().CarSelected(), selectedBefore) << "a roulette cut short selects nothing";
  EXPECT_NE(SavedText().find("\"carsOwned\":[3," + std::to_string(bought->Def->id) + "]"), std::string::npos);
  EXPECT_EQ(Model()->State(), GameState::MENU);
  EXPECT_NE(Dialogs()->GetDialog<Tutorial>(), nullptr) << "the start screen is back";
  // The unlock sound belongs to the landing, which must not take place once the shop is closed.
  EXPECT_NE(LastSound(), unlockClip.get());

  Dialogs()->Clear(true);
  // A shop opened anew builds its slots from the owned cars, so the purchase shows as unlocked
  // although its roulette did not finish. No highlight may remain from the roulette that was cut
  // short.
  DialogShop* again = Open();
  ASSERT_NE(again, nullptr);
  DialogShopItem* slot = SlotOf(*again, bought->Def);
  EXPECT_EQ(slot->Data, bought);
  EXPECT_FALSE(Shown(slot->locked));
  EXPECT_EQ(Lit(*again, 0), 0);
  EXPECT_EQ(Coins().amount, price);
}

TEST_F(DialogShopTest, TheSelectionMarkerFollowsTheSelectedCar) {
  // Bought past the shop, one car for page 0 and one for page 1. The first marker check shows that
  // buying this way leaves the selection alone.
  Cars().BuyCar(Cars().Defs[0]);
  Cars().BuyCar(Cars().Defs[10]);
  DialogShop* shop = Open();
  // Gathers the marked ids over every page, so comparing with a list of one also proves that the
  // old marker went out.
  auto markers = [&] {
    std::vector<int> ids;
    for (const auto& page : shop->items) {
      for (const auto& item : page) {
        if (Shown(item->selected)) ids.push_back(item->Def->id);
      }
    }
    return ids;
  };
  EXPECT_EQ(markers(), std::vector<int>{SaveData::CAR_DEFAULT});
  Tap(shop->items[0][0]->GetNode());
  EXPECT_EQ(Cars().CarSelected()->Def, Cars().Defs[0]);
  EXPECT_EQ(markers(), std::vector<int>{Cars().Defs[0]->id});
  EXPECT_NE(SavedText().find("\"carCurrent\":" + std::to_string(Cars().Defs[0]->id)), std::string::npos);
  // A locked slot selects nothing.
  Tap(shop->items[0][1]->GetNode());
  EXPECT_EQ(Cars().CarSelected()->Def, Cars().Defs[0]);
  // A selection made elsewhere moves the marker too, also to a page not shown.
  Cars().CarSelected(Cars().GetCar(Cars().Defs[10]));
  EXPECT_EQ(markers(), std::vector<int>{Cars().Defs[10]->id});
}

TEST_F(DialogShopTest, TheAdButtonShowsOnlyWhileAVideoIsReadyAndPaysItsReward) {
  DialogShop* shop = Open();
  EXPECT_FALSE(shop->ButtonAd->GetNode()->ActiveSelf());
  ads->rewardedReady = true;
  const int coins = Coins().amount;
  // Both the coins and the reward are taken before the click, because the reward on offer may be a
  // different one afterwards.
  const auto reward = Player()->CurrentAdReward();
  ASSERT_TRUE(reward);
  // The handler is called directly, so this does not depend on the button being visible yet after
  // the video became ready.
  shop->OnAdClick(shop->ButtonAd.Get());
  EXPECT_TRUE(shop->ButtonAd->GetNode()->ActiveSelf());
  EXPECT_EQ(Coins().amount, coins + reward->rewardAmount);
  EXPECT_EQ(shop->textCoins->GetText(), std::to_string(coins + reward->rewardAmount));
  const auto next = Player()->CurrentAdReward();
  // The label must already announce the following reward; when there is none, the expected text is
  // "+0".
  EXPECT_EQ(shop->ButtonAd->TextPrice()->GetText(), "+" + std::to_string(next ? next->rewardAmount : 0));
}

// The ways out of the shop, each through the input a player gives: the exit button, the back
// key, a press on the shade beside the card.
enum class Leave { EXIT_BUTTON, BACK_KEY, SHADE };

// Pairs a way out with the name that ends the test's name.
struct LeaveCase {
  const char* name;
  Leave way;
};

class DialogShopLeaveTest : public DialogShopTest, public testing::WithParamInterface<LeaveCase> {
 protected:
  void LeaveBy(Leave way, DialogShop& shop) {
    switch (way) {
      case Leave::EXIT_BUTTON: Tap(shop.ButtonExit->GetNode()); break;
      case Leave::BACK_KEY:
        // The key press is only queued here; the frame after it lets the game act on it.
        engine::Input::PressBack();
        Frames(1, DT);
        break;
      case Leave::SHADE: TapAt(BelowTheCard(shop)); break;
    }
  }
  // Halfway between the card's lower edge and the bottom of the screen.
  static glm::vec2 BelowTheCard(DialogShop& shop) {
    engine::Node* card = shop.GetNode()->Find("Card");
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. The early return then keeps the missing card from being used.
    EXPECT_NE(card, nullptr);
    if (!card) return glm::vec2(0.0f);
    engine::RectTransform& rect = engine::RectTransform::Of(*card);
    rect.SyncChain();
    const auto corners = rect.GetWorldCorners();
    // The point is half the height of the card's lower edge, so an edge at y = 400 gives 200. An
    // edge above 8 keeps the point more than 4 pixels off the bottom of the screen.
    EXPECT_GT(corners[0].y, 8.0f) << "the card leaves no shade below it";
    return glm::vec2((corners[0].x + corners[2].x) * 0.5f, corners[0].y * 0.5f);
  }
};

TEST_P(DialogShopLeaveTest, LeavingBringsBackTheStartScreenInMenu) {
  // Removes dialogs from the boot, so that the count of one at the end stands for the start screen
  // alone.
  Dialogs()->Clear(true);
  DialogShop* shop = Open();
  ASSERT_EQ(shop->State(), DialogState::OPEN);
  LeaveBy(GetParam().way, *shop);
  LeaveBy(GetParam().way, *shop);  // a second press while it closes opens nothing more
  Seconds(0.5f);
  EXPECT_TRUE(shop->IsPooled());
  EXPECT_EQ(Dialogs()->ActiveDialogs().size(), 1u);
  EXPECT_NE(Dialogs()->GetDialog<Tutorial>(), nullptr);
  EXPECT_EQ(Model()->State(), GameState::MENU);
  // Closing twice could hand the shop back to its pool twice, which would show up as this message
  // in the log.
  EXPECT_FALSE(log.HasFragment("already despawned"));
}

INSTANTIATE_TEST_SUITE_P(Shop, DialogShopLeaveTest,
                         testing::Values(LeaveCase{"ExitButton", Leave::EXIT_BUTTON}, LeaveCase{"BackKey", Leave::BACK_KEY},
                                         LeaveCase{"Shade", Leave::SHADE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogShopTest, AnExitPressWhileTheShopStillOpensIsIgnored) {
  Dialogs()->Clear(true);
  // Open is not used, as it would wait past the opening phase. Two frames leave the dialog in it.
  DialogShop* shop = Dialogs()->AddDialog<DialogShop>([](DialogShop* s) { s->Init(); });
  Frames(2, DT);
  ASSERT_EQ(shop->State(), DialogState::OPENING);
  shop->OnExitClick(shop->ButtonExit.Get());
  Seconds(0.6f);
  EXPECT_EQ(shop->State(), DialogState::OPEN);
  // Neither closed nor replaced: an exit that had counted would have brought the start screen.
  EXPECT_EQ(Dialogs()->GetDialog<Tutorial>(), nullptr);
}

}  // namespace
