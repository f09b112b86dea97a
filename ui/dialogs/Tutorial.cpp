/*
 * Fades the start screen in over the idle road, rebuilds the level behind it at intervals and
 * fades it out once the player picks where to go. Init subscribes to the buttons and the model and
 * starts the fade, whose end takes the dialog out of OPENING, the state in which a press to drive
 * is refused. Driving, the car collection and the settings each pass through TakeChoice before
 * acting; removing advertisements does not, and leaves the screen up. Destroy undoes the
 * subscriptions made in Init.
 */
#include "ui/dialogs/Tutorial.h"

#include "data/PlayerCars.h"
#include "data/PriceDef.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "ui/ButtonBase.h"
#include "ui/DialogClips.h"
#include "ui/DialogView.h"
#include "ui/RunAccess.h"
#include "ui/dialogs/DialogServices.h"
#include "ui/dialogs/DialogSettings.h"
#include "ui/dialogs/DialogShop.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::ButtonBase;

void Tutorial::Init() {
  Log("Tutorial.Init");
  shadeOpacity = 0.0f;
  UpdateButtons();
  ControllerModel* model = ControllerModel::Current();
  if (removeAdsButton) removeAdsButton->OnClicked.Add(this, &Tutorial::OnRemovedAdsClick);
  if (carCollectionButton) carCollectionButton->OnClicked.Add(this, &Tutorial::OnCarCollectionClick);
  if (settingsButton) settingsButton->OnClicked.Add(this, &Tutorial::OnSettingsClick);
  if (model) {
    model->NoAdsChanged.Add(this, &Tutorial::UpdateButtons);
    if (model->ResCoins()) model->ResCoins()->OnChanged.Add(this, &Tutorial::UpdateShopButton);
  }
  if (canvasGroup) {
    engine::KillTweensOf(canvasGroup.Get());
    canvasGroup->SetAlpha(0.0f);
    // Unscaled time lets the fade finish even while the game's time scale is 0. The state check
    // keeps a screen that has already left OPENING from being opened by a late callback.
    engine::TweenAlpha(canvasGroup.Get(), 1.0f, FADE_IN_SECONDS).SetUpdate(engine::TweenTime::UNSCALED).OnComplete([this] {
      if (state == DialogState::OPENING) OnShowEnd();
    });
  }
  // Sets the badge for the coins already held instead of waiting for their first change.
  if (model && model->ResCoins()) UpdateShopButton(*model->ResCoins());
  DialogBase::Init();
  resetRoutine = engine::StartRoutine(this, ResetGame());
  DialogClips::Play(tutorialAnimation.Get(), "Tutorial");
}

void Tutorial::UpdateButtons() {
  ControllerModel* model = ControllerModel::Current();
  const bool hasAds = model && model->HasAds();
  Log(std::string("UpdateButtons Controller.Model.HasAds ") + (hasAds ? "True" : "False"));
  // The model's answer above only feeds the log; RunAccess decides whether the button shows.
  if (removeAdsButton) removeAdsButton->GetNode()->SetActive(RunAccess::OfferAdRemoval());
}

void Tutorial::UpdateShopButton(Resource& coins) {
  if (number) number->SetText("1");
  if (!counter) return;
  ControllerModel* model = ControllerModel::Current();
  bool affordable = false;
  if (model) {
    const auto price = model->CurrentCarPrice();
    const auto& cars = model->PlayerCars();
    // Reaching the price exactly is enough: at a price of 500, 499 coins hide the badge and 500
    // show it. With no price, or as many cars owned as there are definitions, it stays hidden
    // whatever the coins.
    affordable = price && coins.amount >= price->price &&
                 cars.NumCarsOwned() < static_cast<int>(cars.Defs.size());
  }
  counter->GetNode()->SetActive(affordable);
}

engine::Routine Tutorial::ResetGame() {
  // Real time: the idle road goes on behind the screen whatever the game's time scale.
  for (;;) {
    // The wait comes first, so the level present at opening lasts a full interval. The loop has no
    // exit of its own and runs until Hide or Destroy stops it.
    co_await engine::WaitForRealSeconds(REBUILD_SECONDS);
    DialogServices::Current().GenerateLevel();
  }
}

// While the group is still below full alpha, opening is left to the fade's callback in Init.
void Tutorial::Show() {
  OnShowStart();
  // Shown after its fade has already ended (or without a canvas group to fade): open at once.
  if (!canvasGroup || canvasGroup->Alpha() >= 1.0f) OnShowEnd();
}

bool Tutorial::CoveredByAnotherDialog() const {
  // A dialog opened over the start screen takes the presses from the frame it is listed, while
  // it still scales in and before its shade shows.
  const DialogView* view = DialogView::Instance();
  if (!view) return false;
  const auto& dialogs = view->ActiveDialogs();
  // Newest first, skipping entries whose dialog is gone: the first live one decides. A dead entry
  // listed after this screen therefore does not block presses.
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
    if (const DialogBase* dialog = it->Get()) return dialog != this;
  }
  return false;
}

// TakeChoice is tested last, so a press refused for the state or a covering dialog does not use up
// the choice.
void Tutorial::OnPointerDown(engine::PointerEventData& /*data*/) {
  // Not before the screen has faded in; and a second press while it fades out would restart
  // the run's counters.
  if (state != DialogState::OPEN || CoveredByAnotherDialog() || !TakeChoice()) return;
  DialogServices::Current().StartPlaying();
  Hide();
}

void Tutorial::OnCarCollectionClick(ButtonBase* /*button*/) {
  if (!TakeChoice()) return;
  RunAccess::PlayTap();
  if (DialogView* view = DialogView::Instance()) view->AddDialog<DialogShop>([](DialogShop* shop) { shop->Init(); });
  Hide();
}

void Tutorial::OnSettingsClick(ButtonBase* /*button*/) {
  if (!TakeChoice()) return;
  RunAccess::PlayTap();
  if (DialogView* view = DialogView::Instance()) {
    view->AddDialog<DialogSettings>([](DialogSettings* settings) { settings->Init(); });
  }
  Hide();
}

void Tutorial::OnRemovedAdsClick(ButtonBase* /*button*/) {
  RunAccess::PlayTap();
  if (ControllerModel* model = ControllerModel::Current()) model->RemoveAds();
}

void Tutorial::Hide() {
  OnHideStart();
  // Stopped before the fade-out, or a rebuild could replace the level under a run that
  // OnPointerDown has just started.
  engine::StopRoutine(resetRoutine);
  if (!canvasGroup) {
    OnHideEnd();
    return;
  }
  // A choice can come during the fade-in; two tweens would then pull the alpha in opposite
  // directions.
  engine::KillTweensOf(canvasGroup.Get());
  engine::TweenAlpha(canvasGroup.Get(), 0.0f, FADE_OUT_SECONDS)
      .SetUpdate(engine::TweenTime::UNSCALED)
      .OnComplete([this] { OnHideEnd(); });
}

void Tutorial::Destroy() {
  engine::StopRoutine(resetRoutine);
  resetRoutine = {};
  if (removeAdsButton) removeAdsButton->OnClicked.Remove(this, &Tutorial::OnRemovedAdsClick);
  if (carCollectionButton) carCollectionButton->OnClicked.Remove(this, &Tutorial::OnCarCollectionClick);
  if (settingsButton) settingsButton->OnClicked.Remove(this, &Tutorial::OnSettingsClick);
  if (ControllerModel* model = ControllerModel::Current()) {
    model->NoAdsChanged.Remove(this, &Tutorial::UpdateButtons);
    if (model->ResCoins()) model->ResCoins()->OnChanged.Remove(this, &Tutorial::UpdateShopButton);
  }
  // The fade callbacks capture this dialog, so none may be left to run after it is destroyed.
  if (canvasGroup) engine::KillTweensOf(canvasGroup.Get());
  DialogClips::Stop(tutorialAnimation.Get());
  DialogBase::Destroy();
}

}  // namespace Morvane::Gapdrive
