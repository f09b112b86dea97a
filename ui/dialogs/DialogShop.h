#pragma once
// The car collection: every player car in pages of nine that the player swipes through, with
// page indicators. Owned cars show their icon and are selected by a click; the others show a
// lock. The buy button spends the next car's price on a random locked car of the page shown,
// revealed by a roulette over the page's locked slots that slows down and lands on it. The
// advertisement button (shown only while a rewarded video is ready) pays coins; the exit
// returns to the start screen. The game model is paused while the shop is open.

#include <vector>

#include "engine/core/Object.h"
#include "engine/task/Routine.h"
#include "game/GameState.h"
#include "model/ControllerModel.h"
#include "ui/DialogBase.h"

class Resource;

namespace engine {
class PagedScrollView;
class RectTransform;
class Text;
class ToggleGroup;
class UIParticleSystem;
}  // namespace engine

namespace Morvane::Utils {
class ButtonBase;
class PoolableUI;
}  // namespace Morvane::Utils

namespace Morvane::Gapdrive {

class DialogShopItem;

class DialogShop : public Morvane::DialogBase {
 public:
  /// Slots on one page: one of the model's pages of cars.
  static constexpr int ITEMS_PER_PAGE = ControllerModel::CARS_PER_PAGE;
  /// A page is a full grid of slots, filled row by row.
  static constexpr int PAGE_COLUMNS = 3;
  static constexpr int PAGE_ROWS = ITEMS_PER_PAGE / PAGE_COLUMNS;
  static_assert(PAGE_COLUMNS * PAGE_ROWS == ITEMS_PER_PAGE);
  /// Pool keys of the page and page indicator templates.
  static constexpr const char* PAGE_POOL_KEY = "DialogShopGroup";
  static constexpr const char* INDICATOR_POOL_KEY = "DialogShopGroupIndicator";
  /// Seconds the roulette runs over two or more locked slots.
  static constexpr float ROULETTE_SECONDS = 5.0f;
  /// Seconds a lit slot stays lit at the start and at the end of the roulette.
  static constexpr float FASTEST_STEP_SECONDS = 1.0f / 15.0f;
  static constexpr float SLOWEST_STEP_SECONDS = 0.2f;
  /// Seconds the winning slot stays lit before it opens.
  static constexpr float LANDING_SECONDS = 1.0f;

  // --- set in the template ---------------------------------------------------------------------
  /// Buys a random car of the page shown; its price label shows the next car's price.
  engine::Ref<Morvane::Utils::ButtonBase> ButtonBuy;
  /// Rewarded advertisement for coins; its price label shows "+<reward>".
  engine::Ref<Morvane::Utils::ButtonBase> ButtonAd;
  /// Back to the start screen.
  engine::Ref<Morvane::Utils::ButtonBase> ButtonExit;
  /// The player's coins.
  engine::Ref<engine::Text> textCoins;
  engine::Ref<engine::PagedScrollView> scroller;
  /// Parent of the pages.
  engine::Ref<engine::RectTransform> pageContainer;
  /// Parent of the page indicators.
  engine::Ref<engine::RectTransform> indicatorContainer;
  /// Makes the page indicators exclusive.
  engine::Ref<engine::ToggleGroup> indicatorGroup;
  /// The celebration when a car is unlocked.
  engine::Ref<engine::UIParticleSystem> particleEffect;

  // --- state -----------------------------------------------------------------------------------
  /// Spawned pages and page indicators, one per page.
  std::vector<engine::Ref<Morvane::Utils::PoolableUI>> pages;
  std::vector<engine::Ref<Morvane::Utils::PoolableUI>> indicators;
  /// The slots, per page.
  std::vector<std::vector<engine::Ref<DialogShopItem>>> items;
  /// The game state when the shop opened.
  GameState originalState = GameState::MENU;
  /// The page shown; -1 before the pages are built.
  int activePage = -1;
  /// The running roulette.
  engine::RoutineHandle coSelecting;

  /// Builds the pages of slots for every car definition, wires the buttons and the player
  /// model, pauses the game model and opens through the manager.
  void Init() override;
  /// Stops a running roulette (its car stays bought), removes the subscriptions, returns the
  /// slots, pages and indicators to their pools and gives the game model back in MENU, unless
  /// the player has started a run from the start screen meanwhile.
  void Destroy() override;

  /// `page` becomes the page shown: its indicator lights, the buy button follows.
  void OnPageChange(int page);
  /// The buy button shows the next car's price and takes presses exactly when the coins reach
  /// it and a car is left to buy.
  void OnCarsOwnedChanged();
  void OnCoinsChanged(Resource& coins);
  void OnAdWatchedChanged(Resource& adsWatched);
  /// A page whose cars are all owned moves on to the next page; then, with enough coins and no
  /// roulette running, buys a random locked car of the page and runs the roulette to it.
  /// Ignored while a roulette runs.
  void OnBuyClick(Morvane::Utils::ButtonBase* button);
  void OnAdClick(Morvane::Utils::ButtonBase* button);
  /// Hides the shop and opens a fresh start screen (only while the shop is open).
  void OnExitClick(Morvane::Utils::ButtonBase* button);
  /// The back key and a press on the shade leave like the exit button: hiding alone would leave
  /// the player without a start screen. The back press is taken (true).
  bool OnBackPress() override;
  void OnShadeClick() override;
  /// The roulette over `slots`: buys the winner first, so the car is owned and saved whatever
  /// happens during the show, then lights the locked slots in turn, slowing down, lands on the
  /// winner, opens it, selects it and celebrates.
  engine::Routine ShuffleAnimation(std::vector<engine::Ref<DialogShopItem>> slots);

  /// True while the roulette runs.
  bool RouletteRunning() const;

 private:
  void ReturnPooled();
  void Subscribe(bool subscribe);
  /// Turns to the page of `item` when another page is shown.
  void ShowPageOf(const DialogShopItem& item);
  void Unlock(DialogShopItem& winner);
};

}  // namespace Morvane::Gapdrive
