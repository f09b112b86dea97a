#pragma once
// What the dialogs and the HUD read of the level's run and the player model, each tolerant of a
// missing piece (a dialog shown outside a level scene, a test without a level).
//
// The level scene's Game is reached through here rather than through its header, which keeps the
// gameplay headers (and the clip-animation types they carry) out of the interface sources.

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace engine {
class Camera;
class Component;
}  // namespace engine

namespace Morvane::Gapdrive {

class Audio;
class GameModel;

namespace RunAccess {

/// The game's tap and coin sounds, or any other of its sounds (nothing outside a level scene).
void PlayTap();
void PlayCoin();
void PlaySound(void (Audio::*sound)());
/// The loaded level scene's Game as a component, or null.
engine::Component* CurrentGame();
/// Its game state model, or null.
GameModel* Model();
/// `game`'s near-miss event (`game` from CurrentGame); null for null.
engine::Event<>* NearMissEvent(engine::Component* game);
/// `game`'s OnTrafficNearMiss when it is a Game, else null.
engine::Event<>* TrafficNearMissEvent(engine::Component* game);
/// The player's car's world position; the origin without a car.
glm::vec3 PlayerPosition();
/// The level scene's game camera, or null.
engine::Camera* GameCamera();
/// True when advertisements are not removed and the device reports the network as reachable.
bool OfferAdRemoval();

}  // namespace RunAccess
}  // namespace Morvane::Gapdrive
