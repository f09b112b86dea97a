#pragma once
// A directional light: shines along its node's forward (+z) axis. The renderer lights each
// camera's world with the first enabled light whose culling mask shares a layer with the
// camera's, plus the renderer's ambient colour.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/LayerMask.h"

namespace engine {

class Light : public Component {
 public:
  Color color = Colors::WHITE;
  float intensity = 1.0f;
  uint32_t cullingMask = LayerMask::EVERYTHING;

  /// Unit world direction the light travels in.
  glm::vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
