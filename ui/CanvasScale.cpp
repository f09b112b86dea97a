/*
 * Keeps a root canvas scaled to the screen. OnEnable finds the canvas, Handle computes the factor
 * each frame and applies it only when it changed, and OnDisable puts the factor back to 1.
 */
#include "ui/CanvasScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace Morvane::Utils {

float CanvasScale::ComputeScale(glm::vec2 screen) const {
  const float logWidth = std::log2(screen.x / m_ReferenceResolution.x);
  const float logHeight = std::log2(screen.y / m_ReferenceResolution.y);
  const float t = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms lets opposite deviations cancel: at twice the reference width and half its
  // height with t = 0.5, the exponent is 1 + (-1 - 1) * 0.5 = 0, so the blend gives 1.
  return globalScale * m_Scale * std::exp2(logWidth + (logHeight - logWidth) * t);
}

void CanvasScale::Handle() {
  engine::Canvas* canvas = m_Canvas.Get();
  if (!canvas || !canvas->IsRootCanvas()) return;
  // Only one display exists, so the target display never redirects the size.
  const glm::vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
  const float scale = ComputeScale(screen);
  // A zero-sized screen or reference would give an infinite or undefined factor.
  if (!std::isfinite(scale) || scale <= 0.0f) return;
  if (scale == m_PrevScaleFactor) return;
  canvas->SetScaleFactor(scale);
  m_PrevScaleFactor = scale;
  canvas->referencePixelsPerUnit = 100.0f;
}

void CanvasScale::OnEnable() {
  m_Canvas = GetNode()->GetComponent<engine::Canvas>();
  if (engine::Canvas* canvas = m_Canvas.Get()) canvas->referencePixelsPerUnit = 100.0f;
  Handle();
}

void CanvasScale::OnDisable() {
  if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetScaleFactor(1.0f);
  // Must match the factor just set on the canvas, or re-enabling at the same scale would be
  // skipped as unchanged.
  m_PrevScaleFactor = 1.0f;
}

}  // namespace Morvane::Utils
