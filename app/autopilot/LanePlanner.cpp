#include "app/autopilot/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::Gapdrive {

namespace {
constexpr int LANES = Road::LANE_COUNT;
const LaneSight& Lane(const RoadSight& sight, int lane) { return sight.lanes[static_cast<size_t>(lane)]; }
}  // namespace

namespace {
float Seconds(float gap, float closing) {
  if (!std::isfinite(gap) || closing <= 0.0f) return std::numeric_limits<float>::infinity();
  return std::max(0.0f, gap) / closing;
}
}  // namespace

float LanePlanner::TimeToContact(const LaneSight& lane) {
  return std::min(Seconds(lane.gap, lane.closing), TimeToObstacle(lane));
}

float LanePlanner::TimeToObstacle(const LaneSight& lane) { return Seconds(lane.obstacleGap, lane.obstacleClosing); }

bool LanePlanner::CanReach(const RoadSight& sight, int from, int to) const {
  const int step = to > from ? 1 : -1;
  for (int lane = from + step, moves = 1; lane != to + step; lane += step, ++moves) {
    const LaneSight& seen = Lane(sight, lane);
    if (!seen.besideClear) return false;
    if (TimeToContact(seen) < tuning_.laneChangeSeconds * static_cast<float>(moves)) return false;
  }
  return true;
}

float LanePlanner::Score(const RoadSight& sight, int from, int lane, int heading) const {
  const LaneSight& seen = Lane(sight, lane);
  const float moves = static_cast<float>(std::abs(lane - from));
  // An obstacle must never be reached, a car may be touched slowly: an obstacle counts as if it
  // were the comfort time nearer than it is, so its lane is left in good time but not for a
  // lane with a car close ahead.
  float time = std::min({Seconds(seen.gap, seen.closing), TimeToObstacle(seen) - tuning_.comfortSeconds, tuning_.horizonSeconds});
  time -= tuning_.laneChangeSeconds * moves;
  if (lane == heading) time += tuning_.keepLaneBonus;
  if (seen.coin) time += tuning_.coinBonus;
  return time;
}

DrivePlan LanePlanner::Plan(const RoadSight& sight, int heading) const {
  heading = std::clamp(heading, 0, LANES - 1);
  const int from = RoadSight::NearestLane(sight.carX);
  DrivePlan plan;
  plan.lane = from;
  float best = -std::numeric_limits<float>::infinity();
  for (int lane = 0; lane < LANES; ++lane) {
    if (lane != from && !CanReach(sight, from, lane)) continue;
    const float score = Score(sight, from, lane, heading);
    if (score > best) {
      best = score;
      plan.lane = lane;
    }
  }

  // Until the car has left its lane, what lies ahead there counts when it is too near to be
  // sure of getting out of the way in time.
  float contact = TimeToContact(Lane(sight, plan.lane));
  const float centre = Road::LANE_X[static_cast<size_t>(plan.lane)];
  const float leaving = TimeToContact(Lane(sight, from));
  if (std::abs(sight.carX - centre) > 0.5f && leaving < tuning_.laneChangeSeconds + tuning_.dangerSeconds) {
    contact = std::min(contact, leaving);
  }
  const float room = (contact - tuning_.dangerSeconds) / (tuning_.comfortSeconds - tuning_.dangerSeconds);
  plan.speed = tuning_.cruise * std::clamp(room, 0.0f, 1.0f);
  // A touch from the side is coming: slow, it only bumps.
  if (sight.squeezed) plan.speed = 0.0f;
  if (MustOvertake(sight, from, plan.lane, heading)) plan.speed = tuning_.cruise;
  return plan;
}

bool LanePlanner::MustOvertake(const RoadSight& sight, int from, int chosen, int heading) const {
  // Boxed in before an obstacle: the way out is taken beside the car. The traffic is slower
  // than the car at full speed, so pulling ahead of whatever is beside opens the lane sooner
  // than falling back behind it, as long as nothing but the obstacle is close ahead.
  const LaneSight& own = Lane(sight, from);
  if (chosen != from || !(TimeToObstacle(own) < tuning_.horizonSeconds)) return false;
  if (!own.deadly && own.gap < tuning_.overtakeRoom) return false;
  for (int lane = 0; lane < LANES; ++lane) {
    if (lane == from || std::isfinite(TimeToObstacle(Lane(sight, lane)))) continue;
    const int step = lane > from ? 1 : -1;
    if (!Lane(sight, from + step).besideClear && Score(sight, from, lane, heading) > Score(sight, from, from, heading)) return true;
  }
  return false;
}

}  // namespace Morvane::Gapdrive
