/*
 * Resizes its own rectangle to the minimum or preferred size that LayoutUtility reports. It is
 * registered as a layout controller while enabled, and each axis is fitted by its own call with
 * its own mode.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Engine.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
  if (UISystem* ui = UISystem::Get()) ui->RegisterComponent(this, UISystem::LAYOUT_CONTROLLER);
}

void ContentSizeFitter::OnDisable() {
  if (Engine::HasInstance()) {
    if (UISystem* ui = Engine::Instance().FindSystem<UISystem>()) ui->UnregisterComponent(this);
  }
}

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  // Leaves the size on this axis as it is, free for anchors or other code.
  if (mode == FitMode::UNCONSTRAINED) return;
  RectTransform* rect = GetRectTransform();
  const float size = mode == FitMode::MIN_SIZE ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::HORIZONTAL : RectTransform::Axis::VERTICAL, size);
}

}  // namespace engine
