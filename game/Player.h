#pragma once
// The player's car: turns touch drags into lateral position and speed, reacts to bumps and near
// misses and hands its contacts to the run loop, which steps it every frame.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Morvane::Gapdrive {

class Player : public engine::Component {
 public:
  /// The car object's world position.
  glm::vec3 Position() const;
};

}  // namespace Morvane::Gapdrive
