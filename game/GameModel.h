#pragma once

#include <memory>
#include <vector>

#include "data/BuildingDef.h"
#include "data/RoadDef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/GameState.h"
#include "utils/BoolEvent.h"

namespace Morvane::Gapdrive {

/// The state of play in one level scene: the run's phase, the player's pause, the car's
/// temporary protection from crashes, and the road and building sequences that level
/// construction draws up. Guarded state changes and events only; Game exposes it as Game::Model.
class GameModel : public engine::Component {
 public:
  using RoadList = std::vector<std::shared_ptr<const RoadDef>>;
  /// Index-aligned with a road list; a null entry is a slot covered by a wider building that
  /// stands in a later slot.
  using BuildingList = std::vector<std::shared_ptr<const BuildingDef>>;

  /// Raised with the new state on every write of State, also when it does not change.
  GameEvent OnGameStateChanged;
  /// Raised with the new value on every write of Immortal.
  Morvane::Utils::BoolEvent OnImmortalChanged;

  /// The level's road sequence, one entry per road unit, and the buildings along both sides.
  RoadList RoadsDefinition;
  BuildingList LeftBuildingsDefinition;
  BuildingList RightBuildingsDefinition;
  /// The idle road loop behind the start screen, and its buildings.
  RoadList IdleRoadsDefinition;
  BuildingList IdleLeftBuildingsDefinition;
  BuildingList IdleRightBuildingsDefinition;

  GameModel();

  GameState State() const { return state_; }
  /// Stores `value`, then raises OnGameStateChanged(value). No transition is refused.
  void SetState(GameState value);
  /// True only between Pause and the next Unpause (or Init).
  bool Paused() const { return paused_; }
  bool Immortal() const { return immortal_; }
  /// Stores `value`, then raises OnImmortalChanged(value).
  void SetImmortal(bool value);
  /// Raised by Pause and Unpause. Init replaces it, dropping every earlier handler.
  engine::Event<>& OnPauseChanged() { return *onPauseChanged_; }
  void SetOnPauseChanged(std::unique_ptr<engine::Event<>> event);

  /// Resets for a new level: Immortal = false (raised), state MENU without an event, six new
  /// empty sequences, a new OnPauseChanged, not paused.
  void Init();
  /// Drops every handler of OnImmortalChanged and OnPauseChanged; handlers of
  /// OnGameStateChanged stay (each subscriber removes its own).
  void Destroy();
  /// RUNNING only: State = PAUSED (raised), paused, OnPauseChanged raised. Otherwise nothing.
  void Pause();
  /// MENU or PAUSED only: State = RUNNING (raised), not paused, OnPauseChanged raised.
  /// Otherwise nothing.
  void Unpause();

 private:
  std::unique_ptr<engine::Event<>> onPauseChanged_;
  bool paused_ = false;
  bool immortal_ = false;
  GameState state_ = GameState::MENU;
};

}  // namespace Morvane::Gapdrive
