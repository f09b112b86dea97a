#pragma once
// The game's canvas scaler: every frame it sets the canvas scale factor from the screen size
// against a reference resolution, matching width and height on a logarithmic blend, times a
// global and a local scale.

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Canvas;
}

namespace Morvane::Utils {

class CanvasScale : public engine::UIBehaviour {
 public:
  /// Applies to every scaler.
  static inline float globalScale = 1.0f;
  glm::vec2 m_ReferenceResolution{1080.0f, 1920.0f};
  /// 0 matches the width, 1 the height.
  float m_MatchWidthOrHeight = 0.5f;
  float m_Scale = 1.0f;
  engine::Ref<engine::Canvas> m_Canvas;
  float m_PrevScaleFactor = 1.0f;

  /// The scale factor for a screen of `screenSize` pixels (no state involved).
  float ComputeScale(glm::vec2 screenSize) const;
  /// Recomputes and applies the scale factor (step run every frame).
  void Handle();

  void OnEnable() override;
  void OnUpdate() override { Handle(); }
  void OnDisable() override;
};

}  // namespace Morvane::Utils
