#include "app/autopilot/RoadScanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"

namespace Morvane::Gapdrive {

namespace {

constexpr float RAY_SPACING = 0.25f;
// The rays span the lanes and half a lane past the outer ones' centres.
constexpr float SCAN_HALF_WIDTH = Road::LANE_X.back() + 1.0f;
// Room kept beside the car's flank when judging whether a lane is free.
constexpr float SIDE_MARGIN = 0.05f;
// A lane counts as free beside the car when nothing starts within this distance ahead of the
// car's front or reaches past its rear.
constexpr float BESIDE_AHEAD = 2.0f;
// How close to the car's flank something alongside counts as about to touch it.
constexpr float FLANK = 0.06f;
// A tracked object whose gap jumps by more than this in one look is another one (a pooled car
// that came back ahead).
constexpr float JUMP = 12.0f;

bool IsPartOf(const engine::Node* node, const engine::Node& root) {
  for (; node; node = node->Parent()) {
    if (node == &root) return true;
  }
  return false;
}

}  // namespace

RoadScanner::RoadScanner(Classifier classify) : classify_(std::move(classify)) {
  for (float x = -SCAN_HALF_WIDTH; x <= SCAN_HALF_WIDTH + 1e-3f; x += RAY_SPACING) rayX_.push_back(x);
}

void RoadScanner::Reset() {
  lastAhead_ = {};
  lastObstacle_ = {};
  fastestClosing_ = 0.0f;
}

bool RoadScanner::Cast(const engine::Node& car, glm::vec3 origin, bool triggers, Seen& seen, Seen* obstacle) const {
  const glm::vec3 forward(0.0f, 0.0f, 1.0f);
  const auto mode = triggers ? engine::QueryTriggers::COLLIDE : engine::QueryTriggers::IGNORE;
  float travelled = 0.0f;
  bool found = false;
  // Looking through the player's own car (and past cars for an obstacle): the ray starts again
  // just inside what it met, which it does not report.
  for (int attempt = 0; attempt < 8 && travelled < SIGHT; ++attempt) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, forward, SIGHT - travelled, hit, engine::ALL_LAYERS, mode)) return found;
    if (hit.node && !IsPartOf(hit.node, car)) {
      const Thing thing = classify_ ? classify_(*hit.node) : Thing::VEHICLE;
      if (thing != Thing::IGNORED && (triggers || thing != Thing::COIN)) {
        const Seen met{hit.point.z, hit.node->InstanceId(), thing};
        if (!found) seen = met;
        found = true;
        if (!obstacle) return true;
        if (thing == Thing::OBSTACLE) {
          *obstacle = met;
          return true;
        }
      }
    }
    travelled += hit.distance + 0.05f;
    origin = hit.point + forward * 0.05f;
  }
  return found;
}

float RoadScanner::Closing(Tracked& tracked, uint64_t id, float gap, float dt) {
  if (id == 0) {
    tracked = {};
    return 0.0f;
  }
  if (tracked.id == id && dt > 0.0f && std::abs(tracked.gap - gap) < JUMP) {
    // Smoothed once known, since the shapes the rays see may lag the objects by a frame.
    const float measured = (tracked.gap - gap) / dt;
    tracked.closing = tracked.measured ? tracked.closing * 0.5f + measured * 0.5f : measured;
    tracked.measured = true;
  } else {
    // Something new: assume the worst seen lately until it has been watched for a frame.
    tracked.closing = fastestClosing_;
    tracked.measured = false;
  }
  tracked.id = id;
  tracked.gap = gap;
  fastestClosing_ = std::max(fastestClosing_, tracked.closing);
  return tracked.closing;
}

float RoadScanner::FrontOf(const engine::Node& car, glm::vec3 centre) const {
  // A ray backwards from ahead meets the car's nose.
  const glm::vec3 from(centre.x, HEIGHT, centre.z + 10.0f);
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, glm::vec3(0, 0, -1), 10.0f, hit, engine::ALL_LAYERS, engine::QueryTriggers::IGNORE) &&
      IsPartOf(hit.node, car)) {
    return hit.point.z;
  }
  return centre.z + 2.0f;
}

float RoadScanner::HalfWidthOf(const engine::Node& car, glm::vec3 centre) const {
  const glm::vec3 from(centre.x + 3.0f, HEIGHT, centre.z);
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, glm::vec3(-1, 0, 0), 3.0f, hit, engine::ALL_LAYERS, engine::QueryTriggers::IGNORE) &&
      IsPartOf(hit.node, car)) {
    return hit.point.x - centre.x;
  }
  return 0.9f;
}

RoadSight RoadScanner::Look(const engine::Node& car, float dt) {
  const glm::vec3 centre = car.Position();
  RoadSight sight;
  sight.carX = centre.x;
  const float front = FrontOf(car, centre);
  const float rear = centre.z - (front - centre.z);
  const float band = HalfWidthOf(car, centre) + SIDE_MARGIN;

  struct Nearest {
    float gap = INFINITY;
    uint64_t id = 0;
    bool deadly = false;
    bool beside = false;
    float obstacleGap = INFINITY;
    uint64_t obstacleId = 0;
  };
  std::array<Nearest, Road::LANE_COUNT> nearest{};
  for (float x : rayX_) {
    Seen seen;
    Seen obstacle;
    if (!Cast(car, glm::vec3(x, HEIGHT, centre.z - BEHIND), false, seen, &obstacle)) continue;
    for (size_t lane = 0; lane < nearest.size(); ++lane) {
      if (std::abs(x - Road::LANE_X[lane]) > band) continue;
      Nearest& n = nearest[lane];
      // What reaches past the car's rear is beside it; it is not ahead.
      if (seen.z < front + BESIDE_AHEAD && seen.z > rear - BEHIND) n.beside = true;
      const float gap = seen.z - front;
      if (gap > -0.5f && gap < n.gap) {
        n.gap = gap;
        n.id = seen.id;
        n.deadly = seen.thing == Thing::OBSTACLE;
      }
      const float obstacleGap = obstacle.z - front;
      if (obstacle.id != 0 && obstacleGap > -0.5f && obstacleGap < n.obstacleGap) {
        n.obstacleGap = obstacleGap;
        n.obstacleId = obstacle.id;
      }
    }
  }

  fastestClosing_ *= 0.999f;
  for (size_t lane = 0; lane < nearest.size(); ++lane) {
    const Nearest& n = nearest[lane];
    LaneSight& out = sight.lanes[lane];
    out.gap = n.gap;
    out.deadly = n.deadly;
    out.besideClear = !n.beside;
    out.closing = Closing(lastAhead_[lane], n.id, n.gap, dt);
    out.obstacleGap = n.obstacleGap;
    out.obstacleClosing = Closing(lastObstacle_[lane], n.obstacleId, n.obstacleGap, dt);
  }

  // Along both flanks, just clear of the car: whatever is met alongside is about to touch it.
  for (float side : {-1.0f, 1.0f}) {
    Seen seen;
    const float x = centre.x + side * (band - SIDE_MARGIN + FLANK);
    if (Cast(car, glm::vec3(x, HEIGHT, centre.z - BEHIND), false, seen) && seen.z < front + BESIDE_AHEAD * 0.5f) {
      sight.squeezed = true;
    }
  }

  // Reward coins: triggers on the lane centres, before the nearest thing of the lane.
  for (size_t lane = 0; lane < nearest.size(); ++lane) {
    Seen seen;
    if (Cast(car, glm::vec3(Road::LANE_X[lane], HEIGHT, front), true, seen) && seen.thing == Thing::COIN) {
      sight.lanes[lane].coin = seen.z - front < sight.lanes[lane].gap;
    }
  }
  return sight;
}

}  // namespace Morvane::Gapdrive
