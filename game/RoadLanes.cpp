/*
 * Reduces cars and obstacle boxes to a bit set of closed lanes: LanesClosedAt filters both by
 * distance along the road, then LanesClosedBy finds what an obstacle's boxes cover.
 */
#include "game/RoadLanes.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "game/Car.h"
#include "game/Obstacle.h"
#include "game/RoadGeometry.h"

namespace Morvane::Gapdrive {

namespace {

// Half the width of a lane a car needs to pass in its middle.
constexpr float PASSING_HALF_WIDTH = 0.7f;

}  // namespace

Lanes LanesClosedBy(const Obstacle& obstacle) {
  Lanes closed = 0;
  for (const engine::BoxCollider* box : obstacle.Colliders()) {
    if (!box) continue;
    const engine::Obb shape = box->WorldShape();
    const float half = shape.AabbHalfExtents().x;
    for (int lane = 0; lane < static_cast<int>(Road::LANE_X.size()); ++lane) {
      // A box centred at x 0 with half width 0.5 closes lanes less than 1.2 away: the middle ones
      // at -0.8 and 0.8, not the outer ones at 2.8.
      if (std::abs(Road::LANE_X[static_cast<size_t>(lane)] - shape.center.x) < half + PASSING_HALF_WIDTH) closed |= LaneBit(lane);
    }
  }
  return closed;
}

Lanes LanesClosedAt(float z, const Morvane::Utils::PoolHandleList<Car>& cars, const std::vector<Obstacle*>& obstacles, float seconds, float reach) {
  Lanes closed = 0;
  for (const Car* car : cars) {
    // At speed 10, a car 25 units behind z is 5 short of it after 2 seconds, within the default
    // reach.
    if (std::abs(car->GetNode()->localPosition.z + car->speed * seconds - z) > reach) continue;
    closed |= LaneBit(car->lane) | LaneBit(car->targetLane);
  }
  for (const Obstacle* obstacle : obstacles) {
    if (std::abs(obstacle->GetNode()->localPosition.z - z) > reach) continue;
    closed |= LanesClosedBy(*obstacle);
  }
  return static_cast<Lanes>(closed & ALL_LANES);
}

}  // namespace Morvane::Gapdrive
