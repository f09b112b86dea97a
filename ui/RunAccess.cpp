/*
 * Gives interface code null-tolerant access to the level's Game, its parts and the
 * ControllerModel. Nothing is cached: calls ask the statics afresh, so results follow a scene
 * change.
 */
#include "ui/RunAccess.h"

#include "engine/core/Screen.h"
#include "game/Audio.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "model/ControllerModel.h"

namespace Morvane::Gapdrive::RunAccess {

void PlayTap() {
  if (Audio* audio = Game::Audio()) audio->Tap();
}

void PlayCoin() {
  if (Audio* audio = Game::Audio()) audio->Coin();
}

void PlaySound(void (Audio::*sound)()) {
  if (Audio* audio = Game::Audio()) (audio->*sound)();
}

engine::Component* CurrentGame() { return Game::Instance(); }

GameModel* Model() { return Game::Model(); }

// The cast gives null for null and for other components alike. The pointer leads into the Game, so
// it must not outlive it.
engine::Event<>* NearMissEvent(engine::Component* game) {
  auto* g = dynamic_cast<Game*>(game);
  return g ? &g->OnNearMiss : nullptr;
}

engine::Event<>* TrafficNearMissEvent(engine::Component* game) {
  auto* g = dynamic_cast<Game*>(game);
  return g ? &g->OnTrafficNearMiss : nullptr;
}

glm::vec3 PlayerPosition() {
  Player* player = Game::Player();
  return player ? player->Position() : glm::vec3(0.0f);
}

engine::Camera* GameCamera() { return Game::GameCamera(); }

// Without a ControllerModel the answer is false.
bool OfferAdRemoval() {
  ControllerModel* model = ControllerModel::Current();
  return model && model->HasAds() &&
         engine::Application::InternetReachability() != engine::NetworkReachability::NOT_REACHABLE;
}

}  // namespace Morvane::Gapdrive::RunAccess
