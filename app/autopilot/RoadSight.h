#pragma once
// What the driver sees of the road around its car: for each of the four lanes the nearest
// thing ahead, how fast the car closes in on it and whether anything is alongside.

#include <array>
#include <limits>

#include "game/RoadGeometry.h"

namespace Morvane::Gapdrive {

/// One lane as the driver sees it.
struct LaneSight {
  /// Distance from the car's front to the nearest thing ahead in the lane (infinity: nothing
  /// within sight).
  float gap = std::numeric_limits<float>::infinity();
  /// How fast that gap shrinks, in world units per second; 0 or less when it does not.
  float closing = 0.0f;
  /// The thing ahead is an obstacle, which ends the run at any speed.
  bool deadly = false;
  /// Distance to the nearest obstacle ahead in the lane, also one behind cars (a barrier
  /// shows over the traffic in front of it); infinity when none is in sight.
  float obstacleGap = std::numeric_limits<float>::infinity();
  /// How fast the obstacle's gap shrinks.
  float obstacleClosing = 0.0f;
  /// Nothing in the lane from a little behind the car to a little ahead of it: the car can
  /// move into the lane now.
  bool besideClear = true;
  /// A reward coin lies ahead in the lane before the nearest thing.
  bool coin = false;
};

/// The road around the driver's car.
struct RoadSight {
  /// The car's lateral position.
  float carX = 0.0f;
  /// Something alongside the car is about to touch its flank (a car drifting over from the
  /// next lane): a touch is coming whatever the lane.
  bool squeezed = false;
  std::array<LaneSight, Road::LANE_COUNT> lanes{};

  /// The lane whose centre is nearest to `x`.
  static int NearestLane(float x);
};

}  // namespace Morvane::Gapdrive
