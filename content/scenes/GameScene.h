#pragma once
// The game scene of a city: camera and sun, the environment effects (fog, road bend, sky), the
// game state model, the sounds, the world's containers, the player's car, the HUD, the pools of
// every template the tables name, and the gameplay controller that ties them together.

#include <memory>
#include <string_view>

namespace engine {
class Engine;
class Node;
class Scene;
class Texture;
}  // namespace engine

namespace Morvane::Gapdrive {
class Game;
class Player;
}  // namespace Morvane::Gapdrive

namespace content {

/// Adds the player's car "Player" as a root of `scene`: its body, pick-up volume, bump clips
/// ("BumpFront", "BumpRight", "BumpLeft", "BumpRear"), model container, exhaust smoke and
/// near-miss glow, tuned for `city`.
Morvane::Gapdrive::Player* BuildPlayerCar(engine::Scene& scene, int city);

/// Draws now the sky the level the player is on will ask for as its scene is built, so that the
/// scene's build finds it ready; null (nothing drawn) before the tables and the save game are
/// loaded.
std::shared_ptr<engine::Texture> PrepareCurrentLevelSky();

/// Builds the whole game scene for the city of the scene's name ("City1".."City4").
Morvane::Gapdrive::Game* BuildGameScene(engine::Scene& scene);

}  // namespace content
