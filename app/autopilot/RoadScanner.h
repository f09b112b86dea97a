#pragma once
// The driver's eyes: physics ray casts along the road from beside and behind the player's car,
// the same probes the traffic uses, turned into a RoadSight. A fan of rays across the road
// finds the nearest thing ahead in each lane; comparing with the previous look gives how fast
// the car closes in on it. Nothing of the game's state is read beyond what the rays meet and
// where the player's car is.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "app/autopilot/RoadSight.h"

namespace engine {
class Node;
}

namespace Morvane::Gapdrive {

class RoadScanner {
 public:
  /// What a ray met.
  enum class Thing { IGNORED, VEHICLE, OBSTACLE, COIN };
  using Classifier = std::function<Thing(const engine::Node& hit)>;

  /// How far ahead the driver looks, in world units.
  static constexpr float SIGHT = 160.0f;
  /// How far behind the car's centre the rays start (so that cars alongside are seen).
  static constexpr float BEHIND = 7.0f;
  /// Height of the rays above the road.
  static constexpr float HEIGHT = 0.45f;

  /// `classify` tells cars, obstacles, coins and scenery apart, as the eye does.
  explicit RoadScanner(Classifier classify);

  /// Looks from `car` (the player's car object; its own colliders are seen through) after `dt`
  /// seconds of game time since the previous look.
  RoadSight Look(const engine::Node& car, float dt);
  /// Forgets what was seen before (a new level).
  void Reset();

 private:
  struct Seen {
    float z = 0.0f;               // world z of the face met
    uint64_t id = 0;              // instance id of what was met
    Thing thing = Thing::IGNORED;
  };
  /// The first thing the ray meets; with `obstacle`, also the first obstacle, looking past
  /// the cars in front of it.
  bool Cast(const engine::Node& car, glm::vec3 origin, bool triggers, Seen& seen, Seen* obstacle = nullptr) const;
  float FrontOf(const engine::Node& car, glm::vec3 centre) const;
  float HalfWidthOf(const engine::Node& car, glm::vec3 centre) const;

  Classifier classify_;
  struct Tracked {
    uint64_t id = 0;  // 0: nothing seen
    float gap = 0.0f;
    float closing = 0.0f;
    bool measured = false;  // closing comes from watching it, not from a guess
  };
  /// Closing speed of what lies `gap` ahead now, from how `tracked` saw it last time.
  float Closing(Tracked& tracked, uint64_t id, float gap, float dt);

  std::array<Tracked, 4> lastAhead_{};
  std::array<Tracked, 4> lastObstacle_{};
  float fastestClosing_ = 0.0f;
  std::vector<float> rayX_;
};

}  // namespace Morvane::Gapdrive
