#pragma once
// The game services the dialogs and the HUD call, each tolerant of a missing piece (a dialog
// shown outside a level scene, a test without a controller).
//
// The level scene's Game is reached through here rather than through its header, which keeps the
// gameplay headers (and the clip-animation types they carry) out of the interface sources.

#include <glm/glm.hpp>

#include "app/Controller.h"
#include "engine/core/Event.h"
#include "game/GameState.h"

namespace engine {
class Camera;
class Component;
}  // namespace engine

namespace Morvane::Gapdrive {

class AdsManager;
class GameModel;

namespace DialogServices {

/// The controller's advertising facade, else the facade's singleton; may be null.
AdsManager* Ads();
bool RewardedVideoReady();
bool InterstitialReady();
/// The game's tap and coin sounds (nothing outside a level scene).
void PlayTap();
void PlayCoin();
/// The HUD's coin counter shows `amount` until the coins change again (a count-up on screen).
void ShowHudCoins(int amount);
/// Controller::LoadScene(type), when there is a controller.
void LoadScene(Controller::MissionStartedType type);
/// The loaded level scene's Game as a component, or null.
engine::Component* CurrentGame();
/// Its game state model, or null.
GameModel* Model();
/// `game`'s near-miss event (`game` from CurrentGame); null for null.
engine::Event<>* NearMissEvent(engine::Component* game);
/// `game`'s OnTrafficNearMiss when it is a Game, else null.
engine::Event<>* TrafficNearMissEvent(engine::Component* game);
/// Game::StartPlaying / Game::GenerateLevel on the loaded level's Game, if any.
void StartPlaying();
void GenerateLevel();
/// The player's car's world position; the origin without a car.
glm::vec3 PlayerPosition();
/// The level scene's game camera, or null.
engine::Camera* GameCamera();
/// True when advertisements are not removed and the device reports the network as reachable.
bool OfferAdRemoval();
/// Pauses the game model for a dialog opened over the start screen; returns the state it was in
/// (MENU without a model).
GameState HoldGame();
/// Gives the game model back as the start screen's (`original`, then MENU), but only while it
/// is still in the pause HoldGame set: a player who started a run while the dialog was still
/// closing has moved on, and the run must not be overwritten.
void ReleaseGame(GameState original);
/// Opens a fresh start screen (the way back from the shop and the settings), when there is a
/// dialog manager.
void OpenStartScreen();

}  // namespace DialogServices
}  // namespace Morvane::Gapdrive
