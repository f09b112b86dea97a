#include "game/GameModel.h"

#include "engine/platform/ScreenAwake.h"

namespace Morvane::Gapdrive {

GameModel::GameModel() : onPauseChanged_(std::make_unique<engine::Event<>>()) {}

void GameModel::SetState(GameState value) {
  state_ = value;
  // Only a run in progress keeps the screen on: a pause, a dialog or the start screen may sit
  // untouched, and there the phone should dim as usual.
  engine::ScreenAwake::Keep(value == GameState::RUNNING);
  OnGameStateChanged.Invoke(value);
}

void GameModel::SetImmortal(bool value) {
  immortal_ = value;
  OnImmortalChanged.Invoke(value);
}

void GameModel::SetOnPauseChanged(std::unique_ptr<engine::Event<>> event) {
  // The event must always exist: Pause and Unpause raise it unconditionally.
  onPauseChanged_ = event ? std::move(event) : std::make_unique<engine::Event<>>();
}

void GameModel::Init() {
  SetImmortal(false);
  state_ = GameState::MENU;
  engine::ScreenAwake::Keep(false);
  RoadsDefinition = {};
  LeftBuildingsDefinition = {};
  RightBuildingsDefinition = {};
  IdleRoadsDefinition = {};
  IdleLeftBuildingsDefinition = {};
  IdleRightBuildingsDefinition = {};
  onPauseChanged_ = std::make_unique<engine::Event<>>();
  paused_ = false;
}

void GameModel::Destroy() {
  OnImmortalChanged.Clear();
  onPauseChanged_->Clear();
}

void GameModel::Pause() {
  if (state_ != GameState::RUNNING) return;
  SetState(GameState::PAUSED);
  paused_ = true;
  onPauseChanged_->Invoke();
}

void GameModel::Unpause() {
  // MENU is accepted too, so leaving the start screen and resuming share this path.
  if (state_ != GameState::MENU && state_ != GameState::PAUSED) return;
  SetState(GameState::RUNNING);
  paused_ = false;
  onPauseChanged_->Invoke();
}

}  // namespace Morvane::Gapdrive
