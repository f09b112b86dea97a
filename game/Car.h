#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "utils/Poolable.h"

namespace engine {
class Animation;
class BoxCollider;
class MeshRenderer;
class Node;
class Texture;
}  // namespace engine

namespace Morvane::Gapdrive {

class FadeMaterial;

/// A pooled traffic car with a small driving mind: it cruises in one of four lanes, slows
/// behind whatever is ahead, matches a slower car, looks for a free neighbouring lane, changes
/// lanes (turning back when the lane fills up) and speeds up again. The run loop steps it with
/// ManualUpdate and then moves it forward by its speed.
class Car : public Morvane::Utils::Poolable {
 public:
  enum class AIState : int32_t {
    DRIVING = 0,
    DECELERATING = 1,
    ACCELERATING = 2,
    CHANGING_LANE = 3,
    TAILGAITING = 4,
    FOLLOWING = 5,
    WAITING_TO_CHANGE = 6,
    OVERTAKING = 7,
    CHECK_MIRRORS = 8,
  };

  // The driving mind's rates, per frame at TUNING_FPS (FrameRate.h), applied per time step.
  /// Sideways move of a lane change (a change takes 100 to 130 tuning frames).
  static constexpr float LANE_CHANGE_PER_FRAME = 0.015f;
  /// Speed factor while catching up with a slower car ahead, and while returning to cruising.
  static constexpr float ACCELERATION_PER_FRAME = 1.01f;
  static constexpr float OVERTAKING_PER_FRAME = 1.001f;
  /// Speed lost while closing in on something ahead: from the first (far) to the second (near).
  static constexpr float FAR_SLOWING_PER_FRAME = 0.001f;
  static constexpr float NEAR_SLOWING_PER_FRAME = 0.01f;

  /// Braking for something solid that stands on the road (an obstacle, the finish gate), in
  /// world units per second squared, and how far short of it a car stops.
  static constexpr float STANDING_BRAKING = 14.0f;
  static constexpr float STOP_SHORT = 0.6f;
  /// How fast a car that braked for a roadblock speeds up again once past it (units / s^2).
  static constexpr float RESTART_ACCELERATION = 6.0f;
  /// How far inside a car's front and back the sideways roadblock probes run.
  static constexpr float EDGE_INSET = 0.05f;

  // --- set on the template ------------------------------------------------------------------
  engine::Ref<engine::Animation> animation;
  /// Its material's main texture is swapped on a near miss.
  engine::Ref<engine::MeshRenderer> model;
  /// The car's body; its node's position and its size drive the probes.
  engine::Ref<engine::BoxCollider> collider;
  std::shared_ptr<engine::Texture> regular;
  std::shared_ptr<engine::Texture> nearMissed;
  /// Switched on while the near-miss look shows; may be empty.
  engine::Ref<FadeMaterial> glow;

  // --- run-time state ------------------------------------------------------------------------
  AIState aiState = AIState::DRIVING;
  /// Already counted as a near miss.
  bool passed = false;
  /// Bumped by the player's car and not yet apart from it again (the run loop's contacts).
  bool touchingPlayer = false;
  /// Current lane (during a change: the lane being left) and the lane being entered.
  int lane = 0;
  int targetLane = 0;
  /// Cruising speed given at spawn; also the speed cap.
  float defaultSpeed = 0.0f;
  float speed = 0.0f;
  /// Speed of the slower car ahead, aimed at while accelerating; kept from a previous life.
  float targetSpeed = 0.0f;

  /// Resets the car for a new life in lane `horizontalPositionIndex` (0-3) at z = `offset`
  /// with a small random sideways jitter, cruising at `speed`. Returns this.
  Car* Init(int horizontalPositionIndex, float offset, float speed);
  /// One step of the driving state machine; called by the run loop before it moves the car.
  void ManualUpdate();

  /// The node of the first collider within `distance` ahead of `collider` (two rays along +z
  /// from its front, a quarter of its height in from each side), or null.
  static engine::Node* ObjectInFront(const engine::BoxCollider& collider, float distance);
  /// True when something lies on either edge of the lane at `laneX` within `distance` / 2
  /// ahead of or behind `collider`.
  static bool LaneTaken(float laneX, const engine::BoxCollider& collider, float distance);
  /// The distance a car keeps at `speed`: speed x 0.15.
  static float SafetyDistance(float speed) { return speed * 0.15f; }
  /// The distance from the front of `collider` to the nearest solid body within `distance`
  /// ahead that is neither a traffic car nor the player's car (those are followed, not stopped
  /// for); infinity when there is none. Coins and pick-up volumes are not seen.
  static float StandingObstacleAhead(const engine::BoxCollider& collider, float distance);
  /// True when something solid that is neither a traffic car nor the player's car lies beside
  /// `collider`, towards `direction` (+1 right, -1 left), within `reach` of its side.
  static bool StandingObstacleBeside(const engine::BoxCollider& collider, float direction, float reach);
  /// The fastest a car may go and still stop within `gap` braking at `braking`; 0 for no gap.
  static float StoppingSpeed(float gap, float braking);
  /// How far ahead a car at `speed` must look to stop short of a standing obstacle.
  static float StoppingLookAhead(float speed);

  /// Shows the near-miss look (texture and glow) for `wait` seconds of game time.
  void ChangeTexture(float wait);
  /// ChangeTexture(1) and marks the car passed.
  void Pass();
  /// Plays "BumpFront", whatever the direction.
  void Bump(float direction);
  /// True while the near-miss look shows.
  bool ShowingNearMiss() const { return nearMissLeft > 0.0f; }

  /// Counts the near-miss look down in game time.
  void OnUpdate() override;
  /// Matches the speed of a car it runs into.
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  void SetLook(bool nearMiss);
  float nearMissLeft = 0.0f;
  // Braked for a roadblock and not yet back at cruising speed.
  bool restarting = false;
};

/// The car an object belongs to, or null.
Car* CarOf(const engine::Node* node);

}  // namespace Morvane::Gapdrive
