/*
 * Turns the attached run's events into dialogs and carries the dialogs' requests back to the run,
 * the HUD and the application controller. Attach lets go of the previous run before subscribing to
 * the next, so one run at a time drives the flow. A finish creates a record of the owed reward,
 * shared by the transition's callback, which hands payment over to the reward card, and
 * OnSentAway, which pays early. Requests to the run or the HUD do nothing once its Ref reads
 * empty.
 */
#include "app/RunFlow.h"

#include <string>

#include "app/Controller.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "services/AdsManager.h"
#include "ui/DialogView.h"
#include "ui/dialogs/DialogGameOver.h"
#include "ui/dialogs/DialogLevelEnd.h"
#include "ui/dialogs/LevelFinishDialog.h"
#include "ui/dialogs/Tutorial.h"
#include "ui/hud/UI.h"

namespace Morvane::Gapdrive {

RunFlow::~RunFlow() { Detach(); }

void RunFlow::Attach(Game& game, UI* hud) {
  // Letting go first also keeps a repeated Attach of the same run from subscribing the handlers
  // twice.
  Detach();
  game_ = &game;
  hud_ = hud;
  game.LevelReady.Add(this, &RunFlow::OnLevelReady);
  game.Crashed.Add(this, &RunFlow::OnCrashed);
  game.Finished.Add(this, &RunFlow::OnFinished);
  game.SentAway.Add(this, &RunFlow::OnSentAway);
}

void RunFlow::Detach() {
  // The handlers are removed through game_, so it is reset only afterwards.
  if (Game* game = game_.Get()) {
    game->LevelReady.Remove(this, &RunFlow::OnLevelReady);
    game->Crashed.Remove(this, &RunFlow::OnCrashed);
    game->Finished.Remove(this, &RunFlow::OnFinished);
    game->SentAway.Remove(this, &RunFlow::OnSentAway);
  }
  owed_.reset();
  game_.Reset();
  hud_.Reset();
}

void RunFlow::OnLevelReady() {
  if (DialogView* dialogs = DialogView::Instance()) {
    // Cleared before the start screen is added, or the sweep would take that as well.
    dialogs->Clear(true);
    dialogs->AddDialog<Tutorial>([](Tutorial* tutorial) { tutorial->Init(); });
  }
}

void RunFlow::OnCrashed() {
  if (DialogView* dialogs = DialogView::Instance()) {
    dialogs->AddDialog<DialogGameOver>([](DialogGameOver* dialog) { dialog->Init(false); });
  }
}

void RunFlow::OnFinished(const LevelFinish& finish) {
  DialogView* dialogs = DialogView::Instance();
  if (!dialogs) return;
  const int levelReached = finish.levelReached;
  const int reward = finish.reward;
  const int bonus = finish.bonus;
  // The callback holds its own share, so the record outlives a Detach that resets owed_. A reward
  // of 50 with a bonus of 20 owes 70.
  auto owed = std::make_shared<OwedReward>();
  owed->amount = reward + bonus;
  owed_ = owed;
  // The transition shows the level just finished; the reward follows once it has played.
  dialogs->AddDialog<LevelFinishDialog>([levelReached, reward, bonus, owed](LevelFinishDialog* transition) {
    transition->Init(levelReached, [reward, bonus, owed] {
      // With 70 owed this is 0 normally, or 70 if OnSentAway paid during the transition; the card
      // is told, so that the sum is not paid twice.
      const int paid = owed->paid;
      owed->amount = 0;  // from here on the card pays, and is paid for, itself
      if (DialogView* view = DialogView::Instance()) {
        view->AddDialog<DialogLevelEnd>([reward, bonus, paid](DialogLevelEnd* end) {
          end->Init(reward, bonus, AD_REWARD_MULTIPLIER, bonus);
          end->CountAsPaid(paid);
        });
      }
    });
  });
}

void RunFlow::OnSentAway() {
  OwedReward* owed = owed_.get();
  ControllerModel* model = ControllerModel::Current();
  Resource* coins = model ? model->ResCoins() : nullptr;
  // A second call with 70 of 70 paid stops here, as does one after the card took over, when the
  // amount is 0.
  if (!owed || !coins || owed->paid >= owed->amount) return;
  const int before = coins->amount;
  coins->AddAmount(owed->amount - owed->paid);
  owed->paid = owed->amount;
  engine::Log::Info("RunFlow: sent away before the reward card, paid " + std::to_string(coins->amount - before) + ": coins " +
                    std::to_string(before) + " -> " + std::to_string(coins->amount));
}

// The controller's own reference comes first; the shared instance serves while there is no
// controller or its reference is empty.
AdsManager* RunFlow::Ads() {
  Controller* controller = Controller::Instance();
  if (controller && controller->Ads()) return controller->Ads();
  return AdsManager::Instance();
}

void RunFlow::LoadScene(MissionStartedType type) {
  if (Controller* controller = Controller::Instance()) controller->LoadScene(type);
}

GameModel* RunFlow::WorldModel() const {
  Game* game = game_.Get();
  return game ? game->model.Get() : nullptr;
}

// The state is read before it is overwritten, since the caller hands it back to ReleaseWorld.
// Without a world the answer is MENU.
GameState RunFlow::HoldWorld() {
  GameModel* world = WorldModel();
  if (!world) return GameState::MENU;
  const GameState original = world->State();
  world->SetState(GameState::PAUSED);
  return original;
}

void RunFlow::ReleaseWorld(GameState original) {
  GameModel* world = WorldModel();
  // The player's own pause (Pause) sets the paused flag; the dialog's hold does not.
  if (!world || world->State() != GameState::PAUSED || world->Paused()) return;
  world->SetState(original);
  world->SetState(GameState::MENU);
}

void RunFlow::StartPlaying() {
  if (Game* game = game_.Get()) game->StartPlaying();
}

void RunFlow::GenerateLevel() {
  if (Game* game = game_.Get()) game->GenerateLevel();
}

void RunFlow::OpenStartScreen() {
  if (DialogView* view = DialogView::Instance()) view->AddDialog<Tutorial>([](Tutorial* tutorial) { tutorial->Init(); });
}

void RunFlow::ShowHudCoins(int amount) {
  if (UI* hud = hud_.Get()) hud->ShowCoinAmount(amount);
}

}  // namespace Morvane::Gapdrive
