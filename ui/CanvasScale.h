#pragma once
// The game's canvas scaler: every frame it sets the canvas scale factor from the screen size
// against a reference resolution, times a global and a local scale.
//
// Two ways to match the reference: a logarithmic blend of width and height (the stock way,
// which can leave the canvas narrower or lower than the reference, so a layout made for it runs
// off a screen of another shape), or EXPAND, which keeps the whole reference rectangle on the
// screen: the canvas is at least as wide and as high as the reference, and grows in the
// direction the screen is longer. EXPAND also lays out a frame: the screen less the device's
// safe-area insets, and on screens wider than `m_MaxAspect` a centred upright column, so a
// portrait layout stays together over the road instead of spreading to the window's corners.

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/platform/SafeArea.h"
#include "engine/render/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Morvane::Utils {

class CanvasScale : public engine::UIBehaviour {
 public:
  enum class ScreenMatchMode { MATCH_WIDTH_OR_HEIGHT, EXPAND };

  /// Applies to every scaler.
  static inline float globalScale = 1.0f;
  glm::vec2 m_ReferenceResolution{1080.0f, 1920.0f};
  /// 0 matches the width, 1 the height (MATCH_WIDTH_OR_HEIGHT only).
  float m_MatchWidthOrHeight = 0.5f;
  float m_Scale = 1.0f;
  engine::Ref<engine::Canvas> m_Canvas;
  float m_PrevScaleFactor = 1.0f;
  ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
  /// EXPAND only: the widest frame (width over height) the layout gets; 0 for no limit.
  float m_MaxAspect = 0.0f;
  /// EXPAND only: keep the frame inside the device's safe area.
  bool m_UseSafeArea = true;
  /// EXPAND only: a child of the canvas that is stretched over the frame every frame; the
  /// layout goes under it.
  engine::Ref<engine::RectTransform> m_Frame;

  /// The scale factor for a screen of `screenSize` pixels (no state involved), with no insets.
  float ComputeScale(glm::vec2 screenSize) const;
  /// EXPAND: the frame in screen pixels (origin bottom left) for a screen of `screenSize`
  /// pixels with `insets` covered: the safe area, narrowed to `m_MaxAspect` around its centre.
  engine::Rect ComputeFrame(glm::vec2 screenSize, const engine::SafeAreaInsets& insets) const;
  /// EXPAND: the scale factor that fits the reference into `frame` (pixels).
  float ComputeFrameScale(const engine::Rect& frame) const;
  /// How far the frame lies inside each screen edge, in interface units: x left, y bottom,
  /// z right, w top. Zero in MATCH_WIDTH_OR_HEIGHT mode. Valid after the scaler's step.
  glm::vec4 FrameInsets() const { return frameInsets_; }
  /// Recomputes and applies the scale factor (step run every frame).
  void Handle();

  void OnEnable() override;
  void OnUpdate() override { Handle(); }
  void OnDisable() override;

 private:
  void PlaceFrame();
  glm::vec4 frameInsets_{0.0f};
};

}  // namespace Morvane::Utils
