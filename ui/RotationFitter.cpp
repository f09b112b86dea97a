/*
 * Recomputes a child's anchors from its parent's aspect ratio, at creation and on dimension
 * changes.
 */
#include "ui/RotationFitter.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Utils {

void RotationFitter::OnCreate() {
  rectTransform = engine::RectTransform::Find(GetNode());
  Fit();
}

void RotationFitter::Fit() {
  engine::Log::Info("MOVE", this);
  engine::RectTransform* rect = rectTransform.Get();
  if (!rect) return;
  engine::RectTransform* parent = rect->ParentRect();
  if (!parent) return;
  const glm::vec2 size = parent->Size();
  // A parent without area has no aspect ratio; fitting would write infinite anchors.
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const float a = size.x / size.y;
  // For a parent of 200 by 100, a is 2: the anchors run from 0.25 to 0.75 across and from -0.5 to
  // 1.5 upwards, which makes 100 by 200.
  rect->SetAnchors(glm::vec2(0.5f - 0.5f / a, 0.5f - 0.5f * a), glm::vec2(0.5f + 0.5f / a, 0.5f + 0.5f * a));
  rect->SetAnchoredPosition(glm::vec2(0.0f));
  // Zero offsets make the rectangle coincide with its anchors.
  rect->SetOffsetMin(glm::vec2(0.0f));
  rect->SetOffsetMax(glm::vec2(0.0f));
}

}  // namespace Morvane::Utils
