#include "game/rules/TrafficDriving.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/FrameRate.h"
#include "game/RoadGeometry.h"
#include "utils/Lerp.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::Lerp;

namespace {

float LaneX(int lane) { return Road::LANE_X[static_cast<size_t>(lane)]; }

}  // namespace

float StoppingSpeed(float gap, float braking) { return gap > 0.0f && braking > 0.0f ? std::sqrt(2.0f * braking * gap) : 0.0f; }

float StoppingLookAhead(float speed) { return speed * speed / (2.0f * STANDING_BRAKING) + STOP_SHORT + 1.0f; }

namespace {

bool OnRoad(int lane) { return lane >= 0 && lane < Road::LANE_COUNT; }

// A lane change towards a lane that something standing closes ahead turns back when that leads
// to an open lane sooner: the lane it came from is open, or the one past it is and the one past
// the closed lane is not. A car never crosses in front of a roadblock into a lane that leads
// nowhere, and never swings back and forth between two closed lanes.
bool TurnBackFromClosedLane(const TrafficDrive& drive, const TrafficSight& sight, float look) {
  if (!sight.LaneClosedAhead(drive.targetLane, look)) return false;
  if (!sight.LaneClosedAhead(drive.lane, look)) return true;
  const int step = drive.targetLane - drive.lane;
  const int pastOrigin = drive.lane - step, pastTarget = drive.targetLane + step;
  const bool openPastOrigin = OnRoad(pastOrigin) && !sight.LaneClosedAhead(pastOrigin, look);
  const bool openPastTarget = OnRoad(pastTarget) && !sight.LaneClosedAhead(pastTarget, look);
  return openPastOrigin && !openPastTarget;
}

}  // namespace

float StepTrafficCar(TrafficDrive& drive, TrafficSight& sight, const TrafficPlace& place, float dt) {
  float& speed = drive.speed;
  float sideways = 0.0f;
  // Something that does not move stands in the lane: brake to stop short of it (the gentle
  // slowing below is made for cars, which move on) and look for a free lane meanwhile. A car
  // the road carries on looks as much further.
  const float look = StoppingLookAhead(speed) + std::max(0.0f, place.carried);
  const float standingGap = sight.StandingObstacleAhead(look);
  const bool blocked = std::isfinite(standingGap);
  // Braking alone leaves a car short of it only when nothing else moves it: the room bounds
  // every move along the road, whatever the step's length or the carry.
  drive.room = blocked ? std::max(0.0f, standingGap - STOP_SHORT) : std::numeric_limits<float>::infinity();
  if (blocked) {
    speed = std::min(speed, StoppingSpeed(standingGap - STOP_SHORT, STANDING_BRAKING));
    drive.restarting = true;
    if (drive.aiState != AIState::CHANGING_LANE) drive.aiState = AIState::CHECK_MIRRORS;
  }
  const ThingAhead front = sight.Ahead(SafetyDistance(speed));
  const bool seen = front.kind != ThingAhead::Kind::NOTHING;
  switch (drive.aiState) {
    case AIState::DRIVING:
      if (seen) drive.aiState = AIState::DECELERATING;
      break;
    case AIState::DECELERATING: {
      if (!seen) {
        drive.aiState = AIState::ACCELERATING;
        break;
      }
      const bool car = front.kind == ThingAhead::Kind::TRAFFIC_CAR;
      if (front.z - (place.z + place.length) < FOLLOW_GAP) {
        if (car || front.kind == ThingAhead::Kind::PLAYER_CAR) speed = FOLLOW_SHARE * front.speed;
        drive.aiState = AIState::ACCELERATING;
      }
      speed *= PerTuningFrames(1.0f - Lerp(FAR_SLOWING_PER_FRAME, NEAR_SLOWING_PER_FRAME, (front.z - place.z) / SafetyDistance(speed)), dt);
      if (car && front.speed < speed) drive.targetSpeed = front.speed;
      break;
    }
    case AIState::ACCELERATING:
      if (speed < drive.targetSpeed) {
        speed *= PerTuningFrames(ACCELERATION_PER_FRAME, dt);
      } else {
        drive.aiState = AIState::CHECK_MIRRORS;
      }
      break;
    case AIState::CHECK_MIRRORS:
      if (seen) drive.aiState = AIState::DECELERATING;
      drive.targetLane = std::clamp(drive.lane + sight.DrawLaneStep(), 0, Road::LANE_COUNT - 1);
      // A lane that something standing closes ahead is no way out.
      if (!sight.LaneTaken(drive.targetLane, MIRROR_LOOK) && !sight.LaneClosedAhead(drive.targetLane, look)) {
        drive.aiState = AIState::CHANGING_LANE;
      }
      break;
    case AIState::CHANGING_LANE:
      if (std::abs(place.x - LaneX(drive.targetLane)) > LANE_ARRIVAL) {
        if (sight.LaneTaken(drive.targetLane, CHANGING_LOOK) || TurnBackFromClosedLane(drive, sight, look)) {
          std::swap(drive.targetLane, drive.lane);
        }
        const float move = static_cast<float>(drive.targetLane - drive.lane) * LANE_CHANGE_PER_FRAME * TuningFrames(dt);
        // Never sideways into a roadblock: turn back instead, and move on the next step.
        // Beside where the car gets to this step, not only where it is now.
        const float forward = speed * dt + std::max(0.0f, place.carried);
        if (move != 0.0f && sight.StandingObstacleBeside(move > 0.0f ? 1.0f : -1.0f, std::abs(move) + EDGE_INSET, forward)) {
          std::swap(drive.targetLane, drive.lane);
          break;
        }
        sideways = move;
      } else {
        drive.lane = drive.targetLane;
        drive.aiState = AIState::OVERTAKING;
      }
      break;
    case AIState::OVERTAKING:
      if (seen) drive.aiState = AIState::DECELERATING;
      if (drive.defaultSpeed > speed) {
        // Past a roadblock it braked for, a car pulls away as from a standstill: the gentle
        // overtaking rate would leave it crawling for a minute.
        speed = drive.restarting ? speed + RESTART_ACCELERATION * dt : speed * PerTuningFrames(OVERTAKING_PER_FRAME, dt);
      } else {
        speed = drive.defaultSpeed;
        drive.restarting = false;
        drive.aiState = AIState::DRIVING;
      }
      break;
    case AIState::TAILGAITING:
    case AIState::FOLLOWING:
    case AIState::WAITING_TO_CHANGE:
      break;
  }
  // A car stopped by a roadblock may stand still; otherwise traffic never drops below the least
  // speed.
  speed = std::clamp(speed, blocked ? 0.0f : LEAST_SPEED, std::max(LEAST_SPEED, drive.defaultSpeed));
  return sideways;
}

}  // namespace Morvane::Gapdrive
