#pragma once
// Sits on a dialog manager's shade: a click on the shade (a press that misses the dialog in
// front of it) goes to the manager's OnShadeClick. The manager lets the shade take presses only
// while it darkens the screen, so a clear shade never swallows a press meant for what lies
// behind it.

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "utils/BaseBehaviour.h"

namespace Morvane {

class DialogViewBase;

class ShadePress : public Utils::BaseBehaviour, public engine::IPointerClickHandler {
 public:
  /// The manager whose shade this is; set when the shade is built.
  engine::Ref<DialogViewBase> view;

  void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace Morvane
