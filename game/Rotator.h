#pragma once

#include "engine/core/Component.h"

namespace Morvane::Gapdrive {

/// Turns its own node about its local z axis (wheels, fans, signs).
class Rotator : public engine::Component {
 public:
  /// Degrees per second.
  float angularSpeed = 90.0f;
  void OnUpdate() override;
};

}  // namespace Morvane::Gapdrive
