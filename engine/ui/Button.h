#pragma once
// A pressable control whose click (press and release on it, no drag) raises onClick while it is
// active and interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  /// Raises onClick as a click would (when active and interactable).
  void Press();
};

}  // namespace engine
