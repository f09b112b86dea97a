#include "game/Game.h"

#include "engine/render/Camera.h"
#include "game/Audio.h"
#include "game/GameModel.h"
#include "game/Player.h"

namespace Morvane::Gapdrive {

namespace {
engine::Ref<Game> current;
}

Game* Game::Instance() { return current.Get(); }
GameModel* Game::Model() { return current ? current->model.Get() : nullptr; }
Player* Game::Player() { return current ? current->player.Get() : nullptr; }
Audio* Game::Audio() { return current ? current->audio.Get() : nullptr; }
engine::Camera* Game::GameCamera() { return current ? current->gameCamera.Get() : nullptr; }

void Game::OnCreate() { current = this; }
void Game::OnDestroy() {
  if (current.Get() == this) current.Reset();
}
void Game::Init() {}
void Game::Destroy() {}
void Game::GenerateLevel() {}
void Game::StartPlaying() {}

}  // namespace Morvane::Gapdrive
