/*
 * Tests the distances along and across the road separately, so the zone is a rectangle.
 */
#include "game/rules/NearMiss.h"

#include <cmath>

namespace Morvane::Gapdrive {

bool IsNearMiss(const glm::vec3& player, const glm::vec3& car) {
  return std::abs(car.z - player.z) <= NEAR_MISS_Z && std::abs(car.x - player.x) < NEAR_MISS_X;
}

}  // namespace Morvane::Gapdrive
