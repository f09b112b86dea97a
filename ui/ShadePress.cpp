/*
 * Passes a click on to the manager in view, if set.
 */
#include "ui/ShadePress.h"

#include "ui/DialogViewBase.h"

namespace Morvane {

void ShadePress::OnPointerClick(engine::PointerEventData& /*data*/) {
  if (DialogViewBase* manager = view.Get()) manager->OnShadeClick();
}

}  // namespace Morvane
