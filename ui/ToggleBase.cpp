/*
 * Reads the control's tint from its top image and writes a new one to both images, skipping a part
 * that is unset.
 */
#include "ui/ToggleBase.h"

#include "engine/ui/Image.h"

namespace Morvane::Utils {

engine::Color ToggleBase::Color() const {
  if (engine::Image* top = partTop.Get()) return top->GetColor();
  return engine::Color(1.0f);
}

void ToggleBase::SetColor(const engine::Color& color) {
  if (engine::Image* top = partTop.Get()) top->SetColor(color);
  if (engine::Image* bottom = partBottom.Get()) bottom->SetColor(color);
}

}  // namespace Morvane::Utils
