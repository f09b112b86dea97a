#pragma once

#include <glm/glm.hpp>

#include "utils/Poolable.h"

namespace Morvane::Gapdrive {

/// The pooled crash effect. It stays until the run loop returns it (a continue or the level's
/// tear-down); Timer drives nothing.
class Explosion : public Morvane::Utils::Poolable {
 public:
  float AutoDestroyDelay = 4.0f;
  /// Game time at which the delay ends.
  double Timer = 0.0;

  /// Places the blast at `posWorld` + (0, 0.25, 0), turned 45 degrees about the vertical axis
  /// away from the road's middle (x of 0 counts as the right), sets the time scale to 1 and
  /// the Timer. Returns this.
  Explosion* Init(const glm::vec3& posWorld);
};

}  // namespace Morvane::Gapdrive
