/*
 * Cancels the layout frame's insets by pushing a rectangle's edges outwards by the same amounts,
 * again on every late update so that it follows the frame.
 */
#include "ui/FullBleed.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasScale.h"

namespace Morvane::Utils {

void FullBleed::Fit() {
  glm::vec4 insets(0.0f);
  if (const auto* canvas = GetNode()->GetComponentInParent<engine::Canvas>()) {
    if (const auto* scaler = canvas->RootCanvas()->GetNode()->GetComponent<CanvasScale>()) insets = scaler->FrameInsets();
  }
  engine::RectTransform& rect = *GetRectTransform();
  if (!horizontalOnly) {
    rect.StretchWithOffsets(glm::vec2(-insets.x, -insets.y), glm::vec2(insets.z, insets.w));
    return;
  }
  // A left inset of 40 gives a minimum x offset of -40, a right one of 30 a maximum of 30.
  const glm::vec2 offsetMin(-insets.x, rect.OffsetMin().y), offsetMax(insets.z, rect.OffsetMax().y);
  const glm::vec2 anchorMin(0.0f, rect.AnchorMin().y), anchorMax(1.0f, rect.AnchorMax().y);
  constexpr float TOLERANCE = 1e-3f;
  // Fit runs every frame, so a rectangle that already matches is left unwritten.
  if (rect.AnchorMin() == anchorMin && rect.AnchorMax() == anchorMax && std::abs(rect.OffsetMin().x - offsetMin.x) < TOLERANCE &&
      std::abs(rect.OffsetMax().x - offsetMax.x) < TOLERANCE) {
    return;
  }
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetOffsetMin(offsetMin);
  rect.SetOffsetMax(offsetMax);
}

}  // namespace Morvane::Utils
