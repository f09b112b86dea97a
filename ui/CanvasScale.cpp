/*
 * Works out how large the interface is drawn on the current screen and applies that factor to the
 * root canvas. Handle reads the screen size, takes the factor from either a fitted frame or a
 * blend of the width and height ratios, places the frame and then sets the canvas scale.
 * m_PrevScaleFactor holds the factor last applied, so an unchanged one is not set again.
 */
#include "ui/CanvasScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Utils {

float CanvasScale::ComputeScale(glm::vec2 screen) const {
  if (m_ScreenMatchMode == ScreenMatchMode::EXPAND) return ComputeFrameScale(ComputeFrame(screen, {}));
  // Blending the logarithms gives a geometric mean: ratios 4 and 1 at a match of 0.5 have
  // logarithms 2 and 0, hence 2^1 = 2 and not 2.5.
  const float logWidth = std::log2(screen.x / m_ReferenceResolution.x);
  const float logHeight = std::log2(screen.y / m_ReferenceResolution.y);
  const float t = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
  return globalScale * m_Scale * std::exp2(logWidth + (logHeight - logWidth) * t);
}

engine::Rect CanvasScale::ComputeFrame(glm::vec2 screen, const engine::SafeAreaInsets& insets) const {
  // Insets that would leave less than half the screen are not a phone's: ignore them rather
  // than squeeze the interface into a sliver.
  float left = insets.left, right = insets.right, bottom = insets.bottom, top = insets.top;
  if (left + right > screen.x * 0.5f) left = right = 0.0f;
  if (top + bottom > screen.y * 0.5f) top = bottom = 0.0f;
  engine::Rect frame(left, bottom, screen.x - left - right, screen.y - top - bottom);
  if (m_MaxAspect > 0.0f && frame.height > 0.0f && frame.width > frame.height * m_MaxAspect) {
    // The surplus is cut equally from both sides: a 1000 x 1000 frame with a limit of 0.5 becomes
    // 500 wide and moves right by 250.
    const float width = frame.height * m_MaxAspect;
    frame.x += (frame.width - width) * 0.5f;
    frame.width = width;
  }
  return frame;
}

float CanvasScale::ComputeFrameScale(const engine::Rect& frame) const {
  // The smaller ratio wins, so before the two multipliers the whole reference area fits into the
  // frame.
  const float scale = std::min(frame.width / m_ReferenceResolution.x, frame.height / m_ReferenceResolution.y);
  return globalScale * m_Scale * scale;
}

void CanvasScale::Handle() {
  engine::Canvas* canvas = m_Canvas.Get();
  if (!canvas || !canvas->IsRootCanvas()) return;
  // Only one display exists, so the target display never redirects the size.
  const glm::vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
  float scale = 0.0f;
  if (m_ScreenMatchMode == ScreenMatchMode::EXPAND) {
    const engine::Rect frame = ComputeFrame(screen, m_UseSafeArea ? engine::CurrentSafeArea() : engine::SafeAreaInsets{});
    scale = ComputeFrameScale(frame);
    if (std::isfinite(scale) && scale > 0.0f) {
      // The gaps at the left, bottom, right and top are in pixels; dividing by the factor turns
      // them into canvas units for PlaceFrame.
      frameInsets_ = glm::vec4(frame.x, frame.y, screen.x - frame.XMax(), screen.y - frame.YMax()) / scale;
    }
  } else {
    scale = ComputeScale(screen);
    frameInsets_ = glm::vec4(0.0f);
  }
  // A zero-sized screen or reference would give an infinite or undefined factor.
  if (!std::isfinite(scale) || scale <= 0.0f) return;
  // Done before the early return below, because the insets can change while the factor stays the
  // same.
  PlaceFrame();
  if (scale == m_PrevScaleFactor) return;
  canvas->SetScaleFactor(scale);
  m_PrevScaleFactor = scale;
  canvas->referencePixelsPerUnit = 100.0f;
}

void CanvasScale::PlaceFrame() {
  engine::RectTransform* frame = m_Frame.Get();
  if (!frame) return;
  frame->StretchWithOffsets(glm::vec2(frameInsets_.x, frameInsets_.y), -glm::vec2(frameInsets_.z, frameInsets_.w));
}

void CanvasScale::OnEnable() {
  m_Canvas = GetNode()->GetComponent<engine::Canvas>();
  if (engine::Canvas* canvas = m_Canvas.Get()) canvas->referencePixelsPerUnit = 100.0f;
  Handle();
}

void CanvasScale::OnDisable() {
  if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetScaleFactor(1.0f);
  // Matches the factor just set, so the next Handle compares against what the canvas has.
  m_PrevScaleFactor = 1.0f;
}

}  // namespace Morvane::Utils
