#pragma once
// How a traffic car drives: it cruises in its lane, slows behind whatever is ahead, matches a
// slower car, looks for a free neighbouring lane, changes lanes (turning back when the lane
// fills up or a roadblock stands beside it) and speeds up again; it brakes to a stop for
// something that stands on the road. One step of that mind is a plain function of the car's
// driving state and of what it sees, so that each rule can be checked without a scene; the car
// (game/Car.h) answers the questions with its physics probes.

#include <cstdint>
#include <limits>

namespace Morvane::Gapdrive {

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
inline constexpr float LANE_CHANGE_PER_FRAME = 0.015f;
/// Speed factor while catching up with a slower car ahead, and while returning to cruising.
inline constexpr float ACCELERATION_PER_FRAME = 1.01f;
inline constexpr float OVERTAKING_PER_FRAME = 1.001f;
/// Speed lost while closing in on something ahead: from the first (far) to the second (near).
inline constexpr float FAR_SLOWING_PER_FRAME = 0.001f;
inline constexpr float NEAR_SLOWING_PER_FRAME = 0.01f;

/// The distance a car keeps, per unit of its speed (SafetyDistance).
inline constexpr float SAFETY_SECONDS = 0.15f;
/// A car whose front comes this close to the back of what it follows drops to FOLLOW_SHARE of
/// the speed of the car (or the player's car) ahead.
inline constexpr float FOLLOW_GAP = 0.5f;
inline constexpr float FOLLOW_SHARE = 0.9f;
/// How far ahead and behind (half each way) a car looks into the lane it means to change to,
/// and while changing, how far it looks to turn back.
inline constexpr float MIRROR_LOOK = 32.0f;
inline constexpr float CHANGING_LOOK = 1.0f;
/// A lane change ends this close to the new lane's centre.
inline constexpr float LANE_ARRIVAL = 0.05f;
/// Slowest a moving car drives; only a car braking for a roadblock goes slower.
inline constexpr float LEAST_SPEED = 1.0f;

/// Braking for something solid that stands on the road (an obstacle, the finish gate), in
/// world units per second squared, and how far short of it a car stops.
inline constexpr float STANDING_BRAKING = 14.0f;
inline constexpr float STOP_SHORT = 0.6f;
/// How fast a car that braked for a roadblock speeds up again once past it (units / s^2).
inline constexpr float RESTART_ACCELERATION = 6.0f;
/// How far past a car's front and back the sideways roadblock probes run, and the room a
/// sideways move keeps from a roadblock beside.
inline constexpr float EDGE_INSET = 0.05f;

/// The distance a car keeps at `speed`: speed x SAFETY_SECONDS.
inline float SafetyDistance(float speed) { return speed * SAFETY_SECONDS; }
/// The fastest a car may go and still stop within `gap` braking at `braking`; 0 for no gap.
float StoppingSpeed(float gap, float braking);
/// How far ahead a car at `speed` must look to stop short of a standing obstacle.
float StoppingLookAhead(float speed);

/// A traffic car's driving state.
struct TrafficDrive {
  AIState aiState = AIState::DRIVING;
  /// Current lane (during a change: the lane being left) and the lane being entered, 0-3.
  int lane = 0;
  int targetLane = 0;
  /// Cruising speed given at spawn; also the speed cap.
  float defaultSpeed = 0.0f;
  float speed = 0.0f;
  /// Speed of the slower car ahead, aimed at while accelerating.
  float targetSpeed = 0.0f;
  /// Braked for a roadblock and not yet back at cruising speed.
  bool restarting = false;
  /// How far the car may still move along the road before it stands STOP_SHORT from what
  /// stands ahead of it; infinity when nothing stands within its look-ahead. Whatever moves
  /// the car forward (its speed, the victory lap's carry) moves it no further than this.
  float room = std::numeric_limits<float>::infinity();
};

/// What a car finds in front of it.
struct ThingAhead {
  enum class Kind { NOTHING, TRAFFIC_CAR, PLAYER_CAR, OTHER };
  Kind kind = Kind::NOTHING;
  /// z of the thing's origin.
  float z = 0.0f;
  /// Its speed (a traffic car's or the player's car's; 0 otherwise).
  float speed = 0.0f;
};

/// The questions a step asks about the road around the car, answered where the car is now.
/// A step asks only what its state needs, in a fixed order, so that a run repeats itself.
class TrafficSight {
 public:
  virtual ~TrafficSight() = default;
  /// Distance from the car's front to the nearest thing standing on the road (neither a traffic
  /// car nor the player's car) within `distance` ahead; infinity when there is none.
  virtual float StandingObstacleAhead(float distance) const = 0;
  /// The first thing within `distance` ahead of the car's front.
  virtual ThingAhead Ahead(float distance) const = 0;
  /// True when something lies in `lane` within `distance` / 2 ahead of or behind the car.
  virtual bool LaneTaken(int lane, float distance) const = 0;
  /// True when something standing on the road lies beside the car, towards `direction` (+1
  /// right, -1 left), within `reach` of its side, from its back to `ahead` past its front.
  virtual bool StandingObstacleBeside(float direction, float reach, float ahead) const = 0;
  /// True when something standing on the road closes `lane` from beside the car's back to
  /// `distance` past its front.
  virtual bool LaneClosedAhead(int lane, float distance) const = 0;
  /// A random lane step for a car checking its mirrors: -1, 0 or +1.
  virtual int DrawLaneStep() = 0;
};

/// Where the car is when the step begins: its x across the road, the z of its body and the
/// body's length; and how far the road carries it this step besides its own speed (the victory
/// lap keeps traffic at the player's pace while the world stops).
struct TrafficPlace {
  float x = 0.0f;
  float z = 0.0f;
  float length = 0.0f;
  float carried = 0.0f;
};

/// One step of `dt` seconds of the driving mind: updates `drive` from what `sight` reports and
/// returns the car's sideways move for this step (non-zero only while changing lanes). The
/// speed ends within [LEAST_SPEED, max(LEAST_SPEED, defaultSpeed)], or from 0 when the car is
/// braking for a roadblock; `drive.room` tells how far the car may move on.
float StepTrafficCar(TrafficDrive& drive, TrafficSight& sight, const TrafficPlace& place, float dt);

}  // namespace Morvane::Gapdrive
