/*
 * Changes a graphic's alpha by reading, editing and writing back its colour.
 */
#include "ui/CanvasExtensions.h"

#include "engine/ui/Image.h"

namespace Morvane::Utils {

void CanvasExtensions::SetAlpha(engine::Graphic* graphic, float alpha) {
  if (!graphic) return;
  engine::Color c = graphic->GetColor();
  c.a = alpha;
  graphic->SetColor(c);
}

// Without the cast this overload would call itself forever.
void CanvasExtensions::SetAlpha(engine::Image* image, float alpha) { SetAlpha(static_cast<engine::Graphic*>(image), alpha); }

}  // namespace Morvane::Utils
