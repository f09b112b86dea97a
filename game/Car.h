#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "game/rules/TrafficDriving.h"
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

/// A pooled traffic car: it carries the driving state of its mind (game/rules/TrafficDriving.h),
/// answers the mind's questions with physics probes and shows the near-miss look. The run loop
/// steps it with ManualUpdate and then moves it forward by its speed.
class Car : public Morvane::Utils::Poolable {
 public:
  using AIState = Morvane::Gapdrive::AIState;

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
  /// One step of the driving mind (StepTrafficCar) over the frame's time step, the sideways move
  /// of a lane change included; called by the run loop before it moves the car forward.
  /// `carried`: how far the road carries the car this step besides its own speed.
  /// `playerStands`: the player's car is stopped for it as for a roadblock (in the victory lap the
  /// traffic is carried at the player's pace, so the player's car stands in its way).
  void ManualUpdate(float carried = 0.0f, bool playerStands = false);
  /// How far the car may move forward after its last ManualUpdate before it stands too close to
  /// something on the road (TrafficDrive::room).
  float Room() const { return room; }

  /// The node of the first collider within `distance` ahead of `collider` (two rays along +z
  /// from its front, a quarter of its height in from each side), or null.
  static engine::Node* ObjectInFront(const engine::BoxCollider& collider, float distance);
  /// True when something lies on either edge of the lane at `laneX` within `distance` / 2
  /// ahead of or behind `collider`, a body alongside that reaches past that span included, or
  /// lies across between the car and that edge at the span's front.
  static bool LaneTaken(float laneX, const engine::BoxCollider& collider, float distance);
  /// The distance from the front of `collider` to the nearest solid body within `distance`
  /// ahead that is neither a traffic car nor the player's car (those are followed, not stopped
  /// for); infinity when there is none. Coins and pick-up volumes are not seen. With
  /// `playerStands` the player's car counts as standing.
  static float StandingObstacleAhead(const engine::BoxCollider& collider, float distance, bool playerStands = false);
  /// True when something solid that is neither a traffic car nor the player's car lies beside
  /// `collider`, towards `direction` (+1 right, -1 left), within `reach` of its side, anywhere
  /// along its length, EDGE_INSET behind its back and `ahead` + EDGE_INSET beyond its front.
  static bool StandingObstacleBeside(const engine::BoxCollider& collider, float direction, float reach, float ahead = 0.0f,
                                     bool playerStands = false);

  /// True when something solid that is neither a traffic car nor the player's car (unless
  /// `playerStands`) lies on either edge of the lane at `laneX`, from beside the back of
  /// `collider` to `distance` past its front.
  static bool LaneClosedAhead(float laneX, const engine::BoxCollider& collider, float distance, bool playerStands = false);

  /// Shows the near-miss look (texture and glow) for `wait` seconds of game time.
  void ChangeTexture(float wait);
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
  float room = std::numeric_limits<float>::infinity();
};

/// The car an object belongs to, or null.
Car* CarOf(const engine::Node* node);

}  // namespace Morvane::Gapdrive
