#pragma once
// The blink of the player's car while it is protected after a continue: the material's
// "_Transparency" swings between MinMax.x and MinMax.y. The player's car enables it for the
// protection; it disables itself on its first frame.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Morvane::Gapdrive {

class ResetPlayerFX : public engine::Component {
 public:
  /// Not used.
  float Duration = 2.0f;
  /// How fast the blink runs (radians of the cosine per second).
  float Frequency = 6.0f;
  /// Lowest and highest transparency.
  glm::vec2 MinMax{0.1f, 1.0f};
  float alphaValue = 1.0f;

  /// Sets "_Transparency" to `value` clamped to MinMax when the material has it.
  void SetMaterialTransparency(float value);

  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  engine::Material* MaterialOf();
  engine::Ref<engine::MeshRenderer> m_Renderer;
  engine::Material* m_Material = nullptr;
};

}  // namespace Morvane::Gapdrive
