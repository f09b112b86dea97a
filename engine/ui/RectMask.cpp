/*
 * Finds the mask that cuts a graphic by walking up the graphic's ancestors, and gives a mask's
 * rectangle as bounds built from its world corners. The constructor and destructor keep the count
 * that lets the walk be skipped.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int RectMask::alive_ = 0;

RectMask::RectMask() { ++alive_; }
RectMask::~RectMask() { --alive_; }

bool RectMask::ScreenRect(Rect& out) const {
  const RectTransform* rect = area ? area.Get() : GetNode()->GetComponent<RectTransform>();
  if (!rect) return false;
  const auto corners = rect->GetWorldCorners();
  out = Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  return true;
}

const RectMask* RectMask::Of(const Graphic& graphic) {
  if (alive_ == 0) return nullptr;
  const auto* maskable = dynamic_cast<const MaskableGraphic*>(&graphic);
  if (!maskable || !maskable->maskable) return nullptr;
  // Starts at the parent, so a mask on the graphic's own node does not cut it.
  for (const Node* node = graphic.GetNode()->Parent(); node; node = node->Parent()) {
    const RectMask* mask = node->GetComponent<RectMask>();
    if (mask && mask->IsActiveAndEnabled()) return mask;
  }
  return nullptr;
}

}  // namespace engine
