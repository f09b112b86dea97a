/*
 * Turns positions, speeds and footprints into contact decisions; nothing is stored between calls,
 * so the caller carries the touch state from frame to frame and applies the returned moves.
 */
#include "game/rules/CarContact.h"

#include <algorithm>
#include <cmath>

#include "game/RoadGeometry.h"
#include "utils/Lerp.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::Lerp;

namespace {

// Signed angle in degrees about +y from `from` to `to`, positive towards +x (right).
float SignedAngleAboutUp(glm::vec3 from, glm::vec3 to) {
  from.y = 0.0f;
  to.y = 0.0f;
  const float cross = from.z * to.x - from.x * to.z;
  const float dot = from.x * to.x + from.z * to.z;
  return glm::degrees(std::atan2(cross, dot));
}

}  // namespace

float SafeContactSpeed(float minSpeed, float maxSpeed, float safeShare) { return Lerp(minSpeed, maxSpeed, safeShare); }

ContactOutcome JudgeContact(float playerSpeed, float safeSpeed, bool withObstacle) {
  return playerSpeed > safeSpeed || withObstacle ? ContactOutcome::CRASH : ContactOutcome::BUMP;
}

// A point straight ahead gives 45 degrees, one straight to the right 135 and one straight to the
// left -45.
float BumpAngle(const glm::vec3& body, const glm::vec3& point) { return SignedAngleAboutUp({-1.0f, 0.0f, 1.0f}, point - body); }

SlowTouch JudgeOverlap(const Footprint& own, const Footprint& other, bool wasTouching, bool tooFast) {
  // The margin only prolongs a touch; coming near without overlapping never starts one.
  if (!own.Overlaps(other)) return {false, false, wasTouching && own.Overlaps(other, -TOUCH_MARGIN)};
  if (tooFast) return {false, false, wasTouching};
  return {!wasTouching, true, true};
}

float SweptMove(const Footprint& own, const Footprint& other, float move, float gap) {
  const bool alongside = std::min(own.maxZ, other.maxZ) - std::max(own.minZ, other.minZ) > 0.0f;
  if (move == 0.0f || !alongside || own.Overlaps(other)) return move;
  if (move > 0.0f) {
    if (other.maxX <= own.minX || other.minX >= own.maxX + move) return move;
    // With 0.5 between the sides and a gap of 0.02, a move of 1 is cut to 0.48; the lower bound
    // stops a negative result from pushing the car back.
    return std::clamp(other.minX - gap - own.maxX, 0.0f, move);
  }
  if (other.minX >= own.maxX || other.maxX <= own.minX + move) return move;
  return std::clamp(other.maxX + gap - own.minX, move, 0.0f);
}

Parting PartCars(float playerX, glm::vec2 separation) {
  const float wanted = playerX + separation.x;
  Parting parting;
  parting.playerX = std::clamp(wanted, -Road::CAR_MAX_X, Road::CAR_MAX_X);
  // From x 3.2 with a separation of 0.3, the player stops at 3.3 and the traffic car takes the
  // remaining 0.2.
  parting.carBack = {wanted - parting.playerX, separation.y};
  return parting;
}

}  // namespace Morvane::Gapdrive
