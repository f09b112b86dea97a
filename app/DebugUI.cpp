#include "app/DebugUI.h"

#include <climits>
#include <string>

#include "app/Controller.h"
#include "data/SaveData.h"
#include "engine/core/Node.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "ui/ButtonBase.h"
#include "ui/DialogView.h"
#include "ui/dialogs/DialogGDPROptIn.h"
#include "ui/dialogs/Tutorial.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::ButtonBase;

namespace {

using Handler = void (DebugUI::*)(ButtonBase*);
struct Wiring {
  engine::Ref<ButtonBase> DebugUI::*button;
  Handler handler;
};
// In the order Init subscribes them.
constexpr Wiring WIRING[] = {
    {&DebugUI::hideDebugButton, &DebugUI::OnHideDebugClick},
    {&DebugUI::resetDataButton, &DebugUI::OnResetDataClick},
    {&DebugUI::reloadButton, &DebugUI::OnReloadClick},
    {&DebugUI::add1000CoinsButton, &DebugUI::OnAdd1000CoinsClick},
    {&DebugUI::skip1Buton, &DebugUI::OnSkip1Click},
    {&DebugUI::skip10Buton, &DebugUI::OnSkip10Click},
    {&DebugUI::return1Button, &DebugUI::OnReturn1Click},
    {&DebugUI::return10Button, &DebugUI::OnReturn10Click},
    {&DebugUI::consentButton, &DebugUI::OnConsentClick},
};

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

}  // namespace

void DebugUI::OnCreate() { GetNode()->SetActive(false); }

void DebugUI::Init() {
  Log("DebugUI Init");
  ShowDebug();
  GetNode()->SetActive(true);
  for (const Wiring& w : WIRING) {
    if (ButtonBase* b = (this->*w.button).Get()) b->OnClicked.Add(this, w.handler);
  }
}

void DebugUI::Destroy() {
  for (const Wiring& w : WIRING) {
    if (ButtonBase* b = (this->*w.button).Get()) b->OnClicked.Remove(this, w.handler);
  }
}

void DebugUI::ShowDebug() {
  ControllerModel* model = Controller::Model();
  if (model && !keepDebugActive) model->debugActive = false;
  const bool active = model && model->debugActive;
  Log(std::string("ShowDebug ") + TrueFalse(active));
  if (engine::Node* container = debugButtonsContainer.Get()) container->SetActive(active);
  if (ButtonBase* toggle = debugButton.Get()) {
    // A clear toggle that still took presses would swallow a player's press of the start screen.
    toggle->GetNode()->SetActive(keepDebugActive);
    const float alpha = keepDebugActive ? 1.0f : 0.0f;
    if (engine::Image* back = toggle->Back()) back->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
    toggle->SetTextColor(engine::Color(0.0f, 0.0f, 0.0f, alpha));
  }
}

void DebugUI::OnHideDebugClick(ButtonBase* /*button*/) {
  Log("OnHideDebugClick");
  if (ControllerModel* model = Controller::Model()) model->debugActive = !model->debugActive;
  ShowDebug();
}

void DebugUI::OnResetDataClick(ButtonBase* /*button*/) {
  ControllerModel* model = Controller::Model();
  if (!model || !model->ResLevel()) return;
  engine::Preferences::DeleteKey(ABTEST_GROUP_KEY);
  engine::Preferences::DeleteKey(ABTestGroupSaveString);
  model->ResCoins()->SetAmount(0, Resource::Condition::OVERRIDE);
  model->ResLevel()->SetAmount(1, Resource::Condition::OVERRIDE);
  model->PlayerCars().SetCarSelected(SaveData::CAR_DEFAULT);
  model->PlayerCars().SetOwnedCars({});
  model->ResAdsWatched()->SetAmount(0, Resource::Condition::OVERRIDE);
  // Cleared quietly: the reset saves once, and the reload that follows rebuilds every screen.
  model->ClearNoAdsFlag();
  model->Save();
  ReloadGame();
}

void DebugUI::OnReloadClick(ButtonBase* /*button*/) { ReloadGame(); }

void DebugUI::ReloadGame() {
  if (GameModel* gameModel = Game::Model()) gameModel->Pause();
  if (Game* game = Game::Instance()) game->Destroy();
  if (Controller* controller = Controller::Instance()) controller->ReloadGame();
}

void DebugUI::OnAdd1000CoinsClick(ButtonBase* /*button*/) {
  ControllerModel* model = Controller::Model();
  if (!model || !model->ResCoins()) return;
  model->ResCoins()->AddAmount(COINS_ADDED);
  model->Save();
}

void DebugUI::OnSkip1Click(ButtonBase* /*button*/) {
  Log("OnSkip1Click");
  JumpLevels(1);
}

void DebugUI::OnSkip10Click(ButtonBase* /*button*/) {
  Log("OnSkip10Click");
  JumpLevels(10);
}

void DebugUI::OnReturn1Click(ButtonBase* /*button*/) {
  Log("OnReturn1Click");
  JumpLevels(-1);
}

void DebugUI::OnReturn10Click(ButtonBase* /*button*/) {
  Log("OnReturn10Click");
  JumpLevels(-10);
}

void DebugUI::JumpLevels(int levels) {
  ControllerModel* model = Controller::Model();
  Game* game = Game::Instance();
  // The jump goes through the level's own finish; without a running level there is none, and a
  // counter changed now would only be lost or loaded by whatever comes next.
  if (!model || !model->ResLevel() || !game) {
    LogWarning("no level is running to jump from");
    return;
  }
  // Level numbers below 1 do not exist: the level lookup would treat them as 1 while the
  // counter, the HUD and the save game kept the wrong number.
  model->ResLevel()->AddAmount(levels, LOWEST_LEVEL, INT_MAX);
  game->FinishLevel();
}

void DebugUI::OnConsentClick(ButtonBase* /*button*/) { OpenConsent(); }

void DebugUI::OpenConsent() {
  Morvane::DialogView* dialogs = Morvane::DialogView::Instance();
  if (!dialogs) return;
  dialogs->AddDialog<DialogGDPROptIn>([](DialogGDPROptIn* dialog) { dialog->Init(); });
}

void DebugUI::OnGesture() {
  keepDebugActive = !keepDebugActive;
  Log(std::string("Panel ") + (keepDebugActive ? "opened" : "put away") + " by the corner gesture");
  if (ControllerModel* model = Controller::Model()) model->debugActive = keepDebugActive;
  ShowDebug();
}

void DebugUI::OnUpdate() {
  if (gestureEnabled && gesture_.Step(engine::Time::UnscaledDeltaTime())) OnGesture();
  if (!openConsentAtStart) return;
  // Opened over the start screen once it is fully shown: the level start clears every dialog
  // before it opens the start screen, so anything opened earlier would be swept away.
  Morvane::DialogView* dialogs = Morvane::DialogView::Instance();
  Tutorial* start = dialogs ? dialogs->GetDialog<Tutorial>() : nullptr;
  if (!start || start->State() != Morvane::DialogState::OPEN) return;
  openConsentAtStart = false;
  OpenConsent();
}

}  // namespace Morvane::Gapdrive
