#pragma once
// Things on the road: the four obstacles (each closes two neighbouring lanes and leaves the
// other two open), the reward coin and the finish gate. Obstacles stand at z = 0 of their own
// frame and span the carriageway (x = -4 .. 4).

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/models/Model.h"

namespace content {

/// A solid box of an obstacle, in the obstacle's frame: what the player's car must not touch.
struct SolidBox {
  glm::vec3 center;
  glm::vec3 size;
};

struct ObstacleModel {
  Model model;
  std::vector<SolidBox> solids;
};

/// Template names of the obstacles, in table order.
const std::vector<std::string>& ObstacleNames();
/// The obstacle model of a template name ("Obstacle_Cones"); an unknown name gives the
/// roadworks.
ObstacleModel BuildObstacle(std::string_view name);
/// The reward coin: a gold disc standing upright, centred 0.45 above its origin, radius 0.45.
Model BuildRewardCoin();
/// The finish gate: a chequered arch over the whole road with a chequered line at z = 0.
Model BuildFinishGate();
/// x of the finish gate's two posts (either side), on the pavement beside the road.
inline constexpr float FINISH_POST_X = 5.0f;

}  // namespace content
