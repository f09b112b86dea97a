#pragma once
// A near miss: the player's car passing a traffic car close by without touching it. The run
// counts each traffic car once, pays for it and flashes both cars.

#include <glm/glm.hpp>

namespace Morvane::Gapdrive {

/// How close the two cars' centres must come: at most NEAR_MISS_Z apart along the road, and
/// less than NEAR_MISS_X across it.
inline constexpr float NEAR_MISS_Z = 0.5f;
inline constexpr float NEAR_MISS_X = 1.5f;

/// True when the player's car at `player` passes a traffic car at `car` close enough for a
/// near miss (heights do not count).
bool IsNearMiss(const glm::vec3& player, const glm::vec3& car);

}  // namespace Morvane::Gapdrive
