#pragma once
// The driver's judgement: from what it sees of the four lanes, which lane to drive in and how
// fast. It prefers the lane where contact lies furthest away in time, changes lanes only
// through lanes that are free beside the car, keeps its lane unless another is clearly better,
// and slows down when contact comes near, since a slow touch of a car only bumps.

#include "app/autopilot/RoadSight.h"

namespace Morvane::Gapdrive {

/// Where to drive: a lane (0 leftmost) and a speed as a fraction of the speedometer (0 the
/// level's slowest, 1 its fastest).
struct DrivePlan {
  int lane = 1;
  float speed = 0.0f;
};

class LanePlanner {
 public:
  struct Tuning {
    /// Time to contact from which on the car drives at `cruise`.
    float comfortSeconds = 3.0f;
    /// Time to contact below which the car slows down all it can.
    float dangerSeconds = 1.2f;
    /// Time a move of one lane takes.
    float laneChangeSeconds = 0.45f;
    /// Longest time to contact that still counts: beyond it all lanes are equally good.
    float horizonSeconds = 6.0f;
    /// Bonus for keeping the lane already chosen, in seconds of time to contact.
    float keepLaneBonus = 0.6f;
    /// Bonus for a lane with a reward coin ahead.
    float coinBonus = 0.4f;
    /// Speed fraction on a free road.
    float cruise = 1.0f;
    /// Least free distance ahead, in world units, for speeding up past a car beside.
    float overtakeRoom = 15.0f;
  };

  LanePlanner() = default;
  explicit LanePlanner(const Tuning& tuning) : tuning_(tuning) {}

  /// The plan for this frame; `heading` is the lane chosen last frame.
  DrivePlan Plan(const RoadSight& sight, int heading) const;

  /// Seconds until the car reaches what lies ahead in `lane` (the nearest thing, or an obstacle
  /// behind it); infinity when it does not close in.
  static float TimeToContact(const LaneSight& lane);
  /// Seconds until the car reaches the nearest obstacle of `lane`; infinity without one.
  static float TimeToObstacle(const LaneSight& lane);

 private:
  /// True when the car can move from `from` to `to` now: each lane it enters is free beside
  /// the car and leaves time to pass.
  bool CanReach(const RoadSight& sight, int from, int to) const;
  float Score(const RoadSight& sight, int from, int lane, int heading) const;
  /// True when the car should speed up past what is beside it to reach a lane without the
  /// obstacle that lies ahead in its own.
  bool MustOvertake(const RoadSight& sight, int from, int chosen, int heading) const;

  Tuning tuning_;
};

}  // namespace Morvane::Gapdrive
