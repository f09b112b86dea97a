#pragma once
// The player's car: turns touch drags into lateral position and speed, places itself along the
// road by its speed, leans into turns, stretches its model with speed, reacts to bumps,
// flashes on near misses, blinks while protected, swaps its model when another car is
// selected, and hands its contacts and trigger entries to the run loop, which steps it.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "game/GameState.h"

class CarData;
class LevelDef;

namespace engine {
class Animation;
class BoxCollider;
class Material;
class MeshRenderer;
class Node;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace Morvane::Gapdrive {

class ControllerModel;
class FadeMaterial;
class Game;
class GameModel;
class ResetPlayerFX;

class Player : public engine::Component {
 public:
  /// Recent body positions kept for the lean, one every LEAN_SAMPLE_SECONDS (a frame at the
  /// tuning rate, FrameRate.h): the lean follows the last quarter of a second at any frame rate.
  static constexpr int LEAN_POSITIONS = 15;
  static constexpr float LEAN_SAMPLE_SECONDS = 1.0f / 60.0f;
  /// Vertical drag at top speed shorter than this (pixels) does not change the speed.
  static constexpr float TOP_SPEED_DEAD_ZONE = 5.0f;

  // --- set in the scene ---------------------------------------------------------------------
  /// The node stretched with speed.
  engine::Ref<engine::Node> modelTransform;
  /// Plays the bump clips "BumpFront", "BumpRight", "BumpLeft", "BumpRear".
  engine::Ref<engine::Animation> animations;
  engine::Ref<engine::Rigidbody> rigidbody;
  /// Lateral gain of horizontal drags (a drag across the screen's shorter side moves 1.75 x this, times
  /// the player's steering setting, ControllerModel::SteeringScale).
  float steeringSensitivity = 4.0f;
  /// Speed gain of vertical drags (a fifth of the screen's height spans the speed range at 1).
  float acceleratorSensitivity = 1.0f;
  /// Length of each half of the near-miss flash, in seconds.
  float flashDuration = 0.12f;
  /// Glow switched on during the flash; may be empty.
  engine::Ref<FadeMaterial> glow;
  /// Parent of the current car model.
  engine::Ref<engine::Node> modelContainer;
  /// Exhaust smoke, shown only while RUNNING.
  engine::Ref<engine::ParticleSystem> smoke;

  // --- run-time state -----------------------------------------------------------------------
  /// The current car model's renderer; its material colour flashes.
  engine::Ref<engine::MeshRenderer> model;
  /// The current car model's box collider; off from a crash until the protection ends.
  engine::Ref<engine::BoxCollider> collider;
  /// World units per second.
  float speed = 0.0f;
  /// How long a bump holds the car below the level's minimum speed, in seconds.
  static constexpr float BUMP_SLOWDOWN_SECONDS = 0.25f;
  /// How long the car then takes to pick up to the level's minimum speed again, in seconds.
  static constexpr float BUMP_RECOVERY_SECONDS = 0.5f;
  engine::Color originalColor = engine::Colors::WHITE;
  /// Reference point of the current drag; NO_TOUCH when no drag is in progress.
  glm::vec2 previousTouch{NO_TOUCH};
  /// Seconds of a bump's slowdown still to play; then the speed is back in the level's range.
  float bumpSlowdownLeft = 0.0f;
  bool bumpRecovery = false;
  /// Speed gained a second while picking up after a bump (set as the pick-up starts).
  float bumpRecoveryRate = 0.0f;
  /// The finger of the current drag.
  int dragFinger = 0;
  engine::Ref<ResetPlayerFX> resetFX;

  static constexpr float NO_TOUCH = -std::numeric_limits<float>::infinity();

  /// The car object's world position.
  glm::vec3 Position() const;

  /// Resets the car for the level: subscribes (once) to the car selection, the game's near
  /// misses and the model's protection and state events, shows the selected car, places the
  /// car at the start and sets the speed to 1.1 x the level's minimum.
  void Init();
  /// The run starts: the speed comes back into the level's range (on the start screen the car
  /// may have slowed below it behind slower traffic).
  void BeginRun();
  /// Removes the four handlers Init subscribed.
  void Destroy();
  /// Steering, placement along the road, lean, smoke and stretch; once per frame from the run
  /// loop in every state but PAUSED and DEATH.
  void ManualUpdate();
  /// A bump at `angle` degrees from the front-left diagonal (positive towards the right):
  /// tweens the speed to safeSpeed x minSpeed over 0.25 s and plays the bump clip of the
  /// quarter: (0, 90) front, above 90 right, (-90, 0) left, anything else rear.
  void Collide(float angle);
  /// The bump clip Collide plays for `angle`.
  static const char* BumpClipFor(float angle);
  /// Swaps the car model for the selected car's (nothing for an empty car).
  void OnCarSelected(std::shared_ptr<CarData> data);
  /// Starts the near-miss flash anew from the current colour.
  void OnNearMiss();
  /// Protection effect on while `immortal`.
  void OnImmortalChanged(bool immortal);
  /// Smoke only while RUNNING.
  void OnGameStateChanged(GameState state);
  /// True while the near-miss flash runs.
  bool Flashing() const { return flashPhase != 0; }
  /// Number of positions kept for the lean.
  int LeanCount() const { return leanCount; }

  void OnUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  const LevelDef* Level() const;
  engine::Material* ModelMaterial() const;
  void SetModelColor(const engine::Color& color);
  void StepFlash(float dt);
  void Unsubscribe();

  // The near-miss flash runs as a small state machine stepped every frame, so a near miss
  // costs no allocation: phase 1 fades to white, phase 2 back to the original colour.
  int flashPhase = 0;
  uint64_t flashStartFrame = 0;
  float flashTimer = 0.0f;
  engine::Color flashFrom = engine::Colors::WHITE;
  // The last LEAN_POSITIONS body positions as a ring, oldest at leanHead.
  std::array<glm::vec3, LEAN_POSITIONS> previousPositions{};
  int leanHead = 0;
  int leanCount = 0;
  // Time since the last position kept for the lean.
  float leanClock = 0.0f;
  // What Init subscribed to, so Destroy can leave even when the scene is going.
  engine::Ref<GameModel> subscribedModel;
  engine::Ref<Game> subscribedGame;
  engine::Ref<ControllerModel> subscribedCars;
};

}  // namespace Morvane::Gapdrive
