#include "ui/dialogs/DialogServices.h"

#include "engine/core/Screen.h"
#include "game/Audio.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "model/ControllerModel.h"
#include "services/AdsManager.h"
#include "ui/DialogView.h"
#include "ui/dialogs/Tutorial.h"
#include "ui/hud/UI.h"

namespace Morvane::Gapdrive::DialogServices {

AdsManager* Ads() {
  Controller* controller = Controller::Instance();
  if (controller && controller->Ads()) return controller->Ads();
  return AdsManager::Instance();
}

bool RewardedVideoReady() {
  AdsManager* ads = Ads();
  return ads && ads->IsRewardedVideoReady();
}

bool InterstitialReady() {
  AdsManager* ads = Ads();
  return ads && ads->IsInterstitialReady();
}

void PlayTap() {
  if (Audio* audio = Game::Audio()) audio->Tap();
}

void ShowHudCoins(int amount) {
  if (Game* game = Game::Instance(); game && game->gameUI) game->gameUI->ShowCoinAmount(amount);
}

void PlayCoin() {
  if (Audio* audio = Game::Audio()) audio->Coin();
}

void LoadScene(Controller::MissionStartedType type) {
  if (Controller* controller = Controller::Instance()) controller->LoadScene(type);
}

engine::Component* CurrentGame() { return Game::Instance(); }

GameModel* Model() { return Game::Model(); }

engine::Event<>* NearMissEvent(engine::Component* game) {
  auto* g = dynamic_cast<Game*>(game);
  return g ? &g->OnNearMiss : nullptr;
}

engine::Event<>* TrafficNearMissEvent(engine::Component* game) {
  auto* g = dynamic_cast<Game*>(game);
  return g ? &g->OnTrafficNearMiss : nullptr;
}

void StartPlaying() {
  if (Game* game = Game::Instance()) game->StartPlaying();
}

void GenerateLevel() {
  if (Game* game = Game::Instance()) game->GenerateLevel();
}

glm::vec3 PlayerPosition() {
  Player* player = Game::Player();
  return player ? player->Position() : glm::vec3(0.0f);
}

engine::Camera* GameCamera() { return Game::GameCamera(); }

bool OfferAdRemoval() {
  ControllerModel* model = Controller::Model();
  return model && model->HasAds() &&
         engine::Application::InternetReachability() != engine::NetworkReachability::NOT_REACHABLE;
}

GameState HoldGame() {
  GameModel* game = Model();
  if (!game) return GameState::MENU;
  const GameState original = game->State();
  game->SetState(GameState::PAUSED);
  return original;
}

void ReleaseGame(GameState original) {
  GameModel* game = Model();
  // The player's own pause (Pause) sets the paused flag; the dialog's hold does not.
  if (!game || game->State() != GameState::PAUSED || game->Paused()) return;
  game->SetState(original);
  game->SetState(GameState::MENU);
}

void OpenStartScreen() {
  if (DialogView* view = DialogView::Instance()) view->AddDialog<Tutorial>([](Tutorial* tutorial) { tutorial->Init(); });
}

}  // namespace Morvane::Gapdrive::DialogServices
