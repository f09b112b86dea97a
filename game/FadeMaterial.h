#pragma once
// A one-shot glow on the renderer of its node: enabling the component shows the renderer and
// plays `m_Curve` over `m_Duration` seconds into the material parameter `ShaderTag`, then
// writes 0, hides the renderer and disables itself. Disabling it ends the glow at once.

#include <cstdint>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Morvane::Gapdrive {

class FadeMaterial : public engine::Component {
 public:
  /// The material parameter the glow drives.
  std::string ShaderTag = "_Intensity";
  /// Value of the parameter over normalised time [0, 1].
  engine::AnimationCurve m_Curve;
  float m_Duration = 0.5f;
  /// While set the curve plays again and again instead of ending the glow; disabling the
  /// component ends it.
  bool loop = false;

  float timer = 0.0f;
  float currentValue = 0.0f;
  /// The parameter's value when the component was created.
  float originalValue = 0.0f;

  /// Starts the frame-stepped glow: `ShaderTag` follows the curve for `duration` seconds of game
  /// time, then it is 0 and the component disables itself. Stepped by OnUpdate rather than a
  /// routine, so a glow started at every near miss allocates nothing.
  void AnimateMaterial(float duration);

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  engine::MeshRenderer* Renderer();
  engine::Material* MaterialOf();
  void Write(float value);
  /// One frame of the glow: writes the curve's value, or ends the glow once `duration_` is up.
  void Step();
  engine::Ref<engine::MeshRenderer> m_Renderer;
  float duration_ = 0.0f;
  bool animating_ = false;
  uint64_t lastStepFrame_ = 0;
};

}  // namespace Morvane::Gapdrive
