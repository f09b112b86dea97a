#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Morvane::Gapdrive {

/// A bonus marker that logs "+5" and removes its own object when something enters its trigger.
/// No game flow spawns it.
class Points : public engine::Component {
 public:
  /// Places the object at `position`.
  void Init(const glm::vec3& position);
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Morvane::Gapdrive
