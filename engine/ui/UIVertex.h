#pragma once
// One vertex of an interface mesh: local position, 8-bit colour and texture coordinate.

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

struct UIVertex {
  glm::vec3 position{0.0f};
  Color32 color{255, 255, 255, 255};
  glm::vec2 uv0{0.0f};
};

}  // namespace engine
