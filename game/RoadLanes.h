#pragma once
// Which lanes the things on the road close at a place along it, for the way through the traffic
// (game/WayThrough.h).

#include <vector>

#include "game/WayThrough.h"
#include "utils/PoolHandleList.h"

namespace Morvane::Gapdrive {

class Car;
class Obstacle;

/// How far along the road (either way) a car's or an obstacle's centre may lie from a place and
/// still close its lane there: half the longest vehicle and a player's car, with room to spare.
constexpr float LANE_REACH = 9.0f;

/// The lanes that `obstacle`'s boxes cover (a lane counts as covered when a car in its middle
/// would touch them).
Lanes LanesClosedBy(const Obstacle& obstacle);
/// The lanes closed within `reach` of the place now at z, `seconds` from now: by traffic cars
/// (both lanes of one changing lanes), each carried on at its speed, and by obstacles, which
/// stand still on the road.
Lanes LanesClosedAt(float z, const Morvane::Utils::PoolHandleList<Car>& cars, const std::vector<Obstacle*>& obstacles, float seconds = 0.0f,
                    float reach = LANE_REACH);

}  // namespace Morvane::Gapdrive
