#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace Morvane::Gapdrive {

/// Spins a model about its vertical axis every frame (the reward coins).
class Rotateable : public engine::Component {
 public:
  /// The node that spins.
  engine::Ref<engine::Node> modelTransfrom;
  /// Degrees per second.
  float rotationSpeed = 0.0f;
  /// Not used.
  int direction = 1;

  /// Sets rotationSpeed.
  void Init(float speed) { rotationSpeed = speed; }
  /// Does nothing.
  void Destroy() {}
  /// Adds rotationSpeed x time step (wrapped into [0, 360)) to the model's local y angle.
  void OnUpdate() override;
};

}  // namespace Morvane::Gapdrive
