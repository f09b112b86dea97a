/*
 * Finds the lane centre nearest to a lateral position by linear search; on a tie the lower index
 * wins.
 */
#include "app/autopilot/RoadSight.h"

#include <cmath>

namespace Morvane::Gapdrive {

int RoadSight::NearestLane(float x) {
  int best = 0;
  for (int lane = 1; lane < static_cast<int>(Road::LANE_X.size()); ++lane) {
    if (std::abs(Road::LANE_X[static_cast<size_t>(lane)] - x) < std::abs(Road::LANE_X[static_cast<size_t>(best)] - x)) best = lane;
  }
  return best;
}

}  // namespace Morvane::Gapdrive
