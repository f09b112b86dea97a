/*
 * Sells cars by a draw: a purchase picks a random unowned car from one page, and a roulette of
 * highlights then plays towards it. Init builds pages, indicators and slots from pools; items and
 * activePage share one page index. Coin, ad and ownership events refresh the labels and buttons
 * while the shop is open. OnBuyClick starts ShuffleAnimation, which buys first, shows the roulette
 * and ends in Unlock. coSelecting marks the running draw and blocks a second one, and Destroy
 * stops it before the slots go back to their pool.
 */
#include "ui/dialogs/DialogShop.h"

#include <algorithm>
#include <string>

#include "data/AdRewardDef.h"
#include "data/CarData.h"
#include "data/PlayerCars.h"
#include "data/PriceDef.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/Audio.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "services/AdsManager.h"
#include "ui/ButtonBase.h"
#include "ui/RunAccess.h"
#include "ui/dialogs/DialogServices.h"
#include "ui/dialogs/DialogShopItem.h"
#include "utils/PoolableUI.h"
#include "utils/Pooler.h"
#include "utils/Utilities.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::ButtonBase;
using Morvane::Utils::Pooler;
using Morvane::Utils::PoolableUI;
using ItemRef = engine::Ref<DialogShopItem>;

namespace {

engine::Node* NodeOf(const engine::Ref<engine::RectTransform>& rect) { return rect ? rect->GetNode() : nullptr; }

// False also for an empty slot or one without a Def.
bool Owned(::PlayerCars& cars, const ItemRef& item) { return item && item->Def && cars.GetCar(item->Def); }

void Light(const ItemRef& item, bool lit) {
  if (item && item->highlightedLocked) item->highlightedLocked->SetActive(lit);
}

}  // namespace

bool DialogShop::RouletteRunning() const { return engine::IsRoutineRunning(coSelecting); }

void DialogShop::Init() {
  SetSizeStretched();
  if (ButtonAd) ButtonAd->GetNode()->SetActive(DialogServices::Current().RewardedVideoReady());
  Subscribe(true);

  // Whatever an earlier opening left goes back first, so a repeated Init does not add a second set
  // of pages.
  ReturnPooled();
  if (scroller) scroller->ClearPages();

  ControllerModel* model = ControllerModel::Current();
  const auto* defs = model ? &model->PlayerCars().Defs : nullptr;
  const int count = defs ? static_cast<int>(defs->size()) : 0;
  // Rounds up: if ITEMS_PER_PAGE were 4, 9 cars would give (9 + 3) / 4 = 3 pages, the last with
  // one car, and no cars would give 3 / 4 = 0 pages.
  const int pageCount = (count + ITEMS_PER_PAGE - 1) / ITEMS_PER_PAGE;
  for (int p = 0; p < pageCount; ++p) {
    auto* page = Pooler::Spawn<PoolableUI>(PAGE_POOL_KEY, NodeOf(pageContainer));
    if (!page) break;
    pages.emplace_back(page);
    if (scroller) scroller->AddPage(&engine::RectTransform::Of(*page->GetNode()));
    if (auto* indicator = Pooler::Spawn<PoolableUI>(INDICATOR_POOL_KEY, NodeOf(indicatorContainer))) {
      if (auto* toggle = indicator->GetNode()->GetComponent<engine::Toggle>()) toggle->SetGroup(indicatorGroup.Get());
      indicators.emplace_back(indicator);
    }
    auto& slots = items.emplace_back();
    for (int i = p * ITEMS_PER_PAGE; i < count && i < (p + 1) * ITEMS_PER_PAGE; ++i) {
      if (auto* item = Pooler::Spawn<DialogShopItem>(page->GetNode())) slots.emplace_back(item->Init((*defs)[static_cast<size_t>(i)]));
    }
  }

  if (scroller) scroller->SetPageImmediate(0);
  // Called directly so that activePage, the indicator and the buy button are set from the start,
  // also without a scroller.
  OnPageChange(scroller ? scroller->CurrentPage() : 0);
  OnCarsOwnedChanged();
  // The change events report only later changes, so the labels are filled once by hand.
  if (model && model->ResCoins()) OnCoinsChanged(*model->ResCoins());
  if (model && model->ResAdsWatched()) OnAdWatchedChanged(*model->ResAdsWatched());

  originalState = DialogServices::Current().HoldWorld();
  DialogBase::Init();
}

void DialogShop::Subscribe(bool subscribe) {
  ControllerModel* model = ControllerModel::Current();
  auto wire = [subscribe](auto& event, auto* subscriber, auto member) {
    if (subscribe) {
      event.Add(subscriber, member);
    } else {
      event.Remove(subscriber, member);
    }
  };
  if (model) {
    if (model->ResCoins()) wire(model->ResCoins()->OnChanged, this, &DialogShop::OnCoinsChanged);
    if (model->ResAdsWatched()) wire(model->ResAdsWatched()->OnChanged, this, &DialogShop::OnAdWatchedChanged);
    wire(model->PlayerCars().OnCarsOwnedChanged, this, &DialogShop::OnCarsOwnedChanged);
  }
  if (ButtonBuy) wire(ButtonBuy->OnClicked, this, &DialogShop::OnBuyClick);
  if (ButtonAd) wire(ButtonAd->OnClicked, this, &DialogShop::OnAdClick);
  if (ButtonExit) wire(ButtonExit->OnClicked, this, &DialogShop::OnExitClick);
  if (scroller) wire(scroller->PageChanged, this, &DialogShop::OnPageChange);
}

void DialogShop::ReturnPooled() {
  // Items were spawned under the page nodes, so they go back before their pages.
  for (auto& page : items) Pooler::DestroyPoolable(page);
  items.clear();
  Pooler::DestroyPoolable(pages);
  Pooler::DestroyPoolable(indicators);
}

void DialogShop::OnPageChange(int page) {
  activePage = page;
  if (page >= 0 && page < static_cast<int>(indicators.size()) && indicators[static_cast<size_t>(page)]) {
    if (auto* toggle = indicators[static_cast<size_t>(page)]->GetNode()->GetComponent<engine::Toggle>()) {
      toggle->SetIsOn(true);
    }
  }
  OnCarsOwnedChanged();
}

// Runs after a change of cars, coins or page. The buy button is live only while there is a price,
// the coins reach it and a car is still unowned: at a price of 500, 500 coins are enough and 499
// are not.
void DialogShop::OnCarsOwnedChanged() {
  ControllerModel* model = ControllerModel::Current();
  if (!ButtonBuy || !model) return;
  const auto price = model->CurrentCarPrice();
  if (ButtonBuy->TextPrice()) ButtonBuy->TextPrice()->SetText(price ? std::to_string(price->price) : std::string());
  const auto& cars = model->PlayerCars();
  const bool affordable = price && model->ResCoins() && model->ResCoins()->amount >= price->price &&
                          cars.NumCarsOwned() < static_cast<int>(cars.Defs.size());
  if (ButtonBuy->Button()) ButtonBuy->Button()->SetInteractable(affordable);
  // The template's override face shows the button switched off.
  ButtonBuy->SetOverride(!affordable);
}

void DialogShop::OnCoinsChanged(Resource& coins) {
  if (textCoins) textCoins->SetText(std::to_string(coins.amount));
  OnCarsOwnedChanged();
}

void DialogShop::OnAdWatchedChanged(Resource& /*adsWatched*/) {
  ControllerModel* model = ControllerModel::Current();
  if (!ButtonAd) return;
  const auto reward = model ? model->CurrentAdReward() : nullptr;
  if (ButtonAd->TextPrice()) ButtonAd->TextPrice()->SetText("+" + (reward ? std::to_string(reward->rewardAmount) : std::string()));
  ButtonAd->GetNode()->SetActive(DialogServices::Current().RewardedVideoReady());
}

void DialogShop::OnAdClick(ButtonBase* /*button*/) {
  RunAccess::PlayTap();
  AdsManager* ads = DialogServices::Current().Ads();
  if (!ads) return;
  // Captures nothing, since the result may arrive after the shop has closed; the reward then still
  // goes to whichever model is current.
  ads->ShowRV([](bool earned) {
    if (!earned) return;
    if (ControllerModel* model = ControllerModel::Current()) model->AdRewardWatched();
  });
}

void DialogShop::OnExitClick(ButtonBase* /*button*/) {
  // Only an open shop leaves: a press while it still scales in would open a second screen over
  // a shop that stays.
  if (state != DialogState::OPEN) return;
  RunAccess::PlayTap();
  Hide();
  DialogServices::Current().OpenStartScreen();
}

bool DialogShop::OnBackPress() {
  OnExitClick(nullptr);
  return true;
}

void DialogShop::OnShadeClick() { OnExitClick(nullptr); }

void DialogShop::OnBuyClick(ButtonBase* /*button*/) {
  // After Destroy activePage is -1, and without pages no index passes, so the modulo below cannot
  // divide by zero.
  if (activePage < 0 || activePage >= static_cast<int>(items.size())) return;
  RunAccess::PlayTap();
  // While the roulette runs its car is already bought: a press then neither buys nor turns the
  // page away from the slot about to open.
  if (RouletteRunning()) return;
  ControllerModel* model = ControllerModel::Current();
  if (!model) return;
  ::PlayerCars& cars = model->PlayerCars();
  const auto& page = items[static_cast<size_t>(activePage)];
  // A page with nothing left to buy hands the draw to the next one, wrapping round: with 3 pages,
  // page 2 leads to (2 + 1) % 3 = 0.
  bool allOwned = true;
  for (const auto& item : page) allOwned = allOwned && Owned(cars, item);
  if (allOwned) {
    activePage = (activePage + 1) % static_cast<int>(items.size());
    if (scroller) scroller->ChangePage(activePage);
    OnPageChange(activePage);
  }
  const auto price = model->CurrentCarPrice();
  // Compared here as well as for the button's state, because nothing later in this class checks
  // the coins against the price.
  if (!price || !model->ResCoins() || model->ResCoins()->amount < price->price) return;
  coSelecting = engine::StartRoutine(this, ShuffleAnimation(items[static_cast<size_t>(activePage)]));
}

// Takes the slots by value: the coroutine lives across waits, and its own copy stays valid if
// items changes meanwhile.
engine::Routine DialogShop::ShuffleAnimation(std::vector<ItemRef> slots) {
  ControllerModel* model = ControllerModel::Current();
  std::vector<ItemRef> candidates;
  if (model) {
    for (const auto& slot : slots) {
      if (slot && slot->Def && !Owned(model->PlayerCars(), slot)) candidates.push_back(slot);
    }
  }
  // Also the way out without a model, so the code below may use it unchecked. BuyCar is not
  // reached, so nothing is bought.
  if (candidates.empty()) {
    Log("Nothing to buy");
    coSelecting = {};
    co_return;
  }
  Utils::Utilities::Shuffle(candidates);
  // The front of a shuffled list is the random pick. It is copied because the reshuffles below
  // move the candidates around.
  const ItemRef winner = candidates.front();
  // Bought before the show: closing the shop or the game during the roulette keeps the car.
  model->BuyCar(winner->Def);

  if (candidates.size() == 1) {
    Log("Only 1 to buy");
    Light(winner, true);
    co_await engine::WaitForRealSeconds(LANDING_SECONDS);
  } else {
    // Shuffled again because the winner is at the front and would otherwise be the first slot to
    // light every time.
    Utils::Utilities::Shuffle(candidates);
    size_t index = 0;
    float elapsed = 0.0f;
    // elapsed adds up the planned steps, not measured time, and the step grows in proportion to
    // it: halfway through ROULETTE_SECONDS it is the mean of the fastest and the slowest. The
    // lights are only a show; where they stop has no bearing on the winner.
    while (elapsed < ROULETTE_SECONDS) {
      const ItemRef lit = candidates[index];
      Light(lit, true);
      RunAccess::PlaySound(&Audio::Roulette);
      // Slows down from fifteen steps a second to five.
      const float step = FASTEST_STEP_SECONDS + (SLOWEST_STEP_SECONDS - FASTEST_STEP_SECONDS) * (elapsed / ROULETTE_SECONDS);
      co_await engine::WaitForRealSeconds(step);
      elapsed += step;
      Light(lit, false);
      // Each pass lights every candidate once before the order changes.
      if (++index == candidates.size()) {
        index = 0;
        Utils::Utilities::Shuffle(candidates);
      }
    }
    Light(winner, true);
    ShowPageOf(*winner);
    co_await engine::WaitForRealSeconds(LANDING_SECONDS);
  }
  if (winner) Unlock(*winner);
  coSelecting = {};
}

// Finds the slot by identity and leaves the view alone when its page is already the active one.
void DialogShop::ShowPageOf(const DialogShopItem& item) {
  for (size_t p = 0; p < items.size(); ++p) {
    const auto& page = items[p];
    const bool here = std::any_of(page.begin(), page.end(), [&](const ItemRef& slot) { return slot.Get() == &item; });
    if (!here || static_cast<int>(p) == activePage) continue;
    // Swiped away during the roulette: the landing comes back into view.
    if (scroller) scroller->ChangePage(static_cast<int>(p));
    OnPageChange(static_cast<int>(p));
  }
}

void DialogShop::Unlock(DialogShopItem& winner) {
  Light(ItemRef(&winner), false);
  RunAccess::PlaySound(&Audio::UnlockCar);
  // The slot was filled before the purchase, so it is refreshed before its Data is used for the
  // selection.
  winner.UpdateItem();
  ControllerModel* model = ControllerModel::Current();
  if (model && winner.Data) model->PlayerCars().CarSelected(winner.Data);
  if (particleEffect) {
    // The celebration bursts out of the slot that opened.
    particleEffect->GetNode()->SetPosition(winner.GetNode()->Position());
    particleEffect->Play();
  }
}

// The routine stops before the slots return to their pool, so it cannot light or unlock one that
// is already in use elsewhere. A car bought by then stays bought; only the rest of the show and
// the Unlock step are skipped. With activePage at -1, OnBuyClick does nothing until the next Init.
void DialogShop::Destroy() {
  if (scroller) scroller->ClearPages();
  engine::StopRoutine(coSelecting);
  coSelecting = {};
  Subscribe(false);
  ReturnPooled();
  if (particleEffect) particleEffect->Clear();
  DialogServices::Current().ReleaseWorld(originalState);
  activePage = -1;
  DialogBase::Destroy();
}

}  // namespace Morvane::Gapdrive
