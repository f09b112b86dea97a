#pragma once
// The scene-local gameplay controller of a level scene. It builds the level's world, steps the
// run every frame (the player's car and the traffic are stepped by it, not by the engine) and
// carries out the run's outcomes: crash, continue, finish, pick-ups and pause.
//
// Implementation by concern: Game.cpp (life cycle, static access), GameWorld.cpp (level
// construction), GameLoop.cpp (the per-frame step), GameOutcomes.cpp (crash, continue, finish,
// sparks, pick-ups, pause).

#include <glm/glm.hpp>

#include "app/ControllerLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace Morvane::Gapdrive {

class Audio;
class EnviromentFX;
class GameModel;
class Player;
class UI;

class Game : public ControllerLocal {
 public:
  /// Length of one road unit in world units.
  static constexpr float UNIT_DISTANCE = 8.0f;
  /// Length of the idle road loop behind the start screen, in road units.
  static constexpr int unitsInWorld = 25;

  // --- set in the scene ----------------------------------------------------------------------
  engine::Ref<GameModel> model;
  engine::Ref<engine::Camera> gameCamera;
  engine::Ref<Morvane::Gapdrive::Audio> audio;
  engine::Ref<Morvane::Gapdrive::Player> player;

  /// Raised for every near miss and every reward coin picked up.
  engine::Event<> OnNearMiss;
  /// Near misses of traffic cars since Init (not reward coins); read by run statistics.
  int nearMisses = 0;

  // --- static access to the loaded level scene's controller ---------------------------------
  /// The Game of the loaded level scene, or null.
  static Game* Instance();
  static GameModel* Model();
  static Morvane::Gapdrive::Player* Player();
  static Morvane::Gapdrive::Audio* Audio();
  static engine::Camera* GameCamera();

  bool VictoryLap() const { return victoryLap; }
  float Victory() const { return victory; }

  /// Sets up the run and builds the level (start screen open, state MENU).
  void Init() override;
  /// Tears the run down; every pooled object goes back to its pool.
  void Destroy() override;
  /// Builds the level's world: road sequences, first stretch, traffic and coins.
  void GenerateLevel();
  /// Starts the run: resets the run counters and turns MENU into RUNNING.
  void StartPlaying();

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  bool victoryLap = false;
  float victory = 1.0f;
};

}  // namespace Morvane::Gapdrive
