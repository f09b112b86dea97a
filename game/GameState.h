#pragma once

#include <cstdint>

#include "engine/core/Event.h"

namespace Morvane::Gapdrive {

/// The phase of the run in a level scene.
enum class GameState : int32_t {
  NONE = 0,     ///< never set by the game
  MENU = 1,     ///< start screen; the world scrolls idly behind it
  RUNNING = 2,  ///< the player is driving
  PAUSED = 3,   ///< run frozen (pause, background, shop, level-end dialog)
  DEATH = 4,    ///< crashed; the game-over dialog is open
  FINISH = 5,   ///< finish line crossed; victory lap and level-end dialogs
};

/// An event with one GameState; handlers run in order of subscription.
class GameEvent : public engine::Event<GameState> {};

/// The member name of a state ("RUNNING"); "?" for a value that is no member.
constexpr const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::NONE: return "NONE";
    case GameState::MENU: return "MENU";
    case GameState::RUNNING: return "RUNNING";
    case GameState::PAUSED: return "PAUSED";
    case GameState::DEATH: return "DEATH";
    case GameState::FINISH: return "FINISH";
  }
  return "?";
}

}  // namespace Morvane::Gapdrive
