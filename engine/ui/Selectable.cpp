/*
 * Keeps two pointer flags and an interactable switch, derives one selection state from them, and
 * fades the target graphic to that state's tint. The state is never stored: each event updates its
 * flag and ApplyState works the state out again, canvas groups included.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Drops a held press, so switching interaction back on doesn't show the pressed tint.
  if (!value) pointerDown_ = false;
  ApplyState(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(GetNode());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
  // The order is the priority: disabled hides a press, and a press hides the hover.
  if (!IsInteractable()) return SelectionState::DISABLED;
  if (pointerDown_) return SelectionState::PRESSED;
  if (pointerInside_) return SelectionState::HIGHLIGHTED;
  return SelectionState::NORMAL;
}

void Selectable::ApplyState(bool instant) {
  if (transition != Transition::COLOR_TINT) return;
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  Color tint = colors.normalColor;
  switch (CurrentSelectionState()) {
    case SelectionState::NORMAL: tint = colors.normalColor; break;
    case SelectionState::HIGHLIGHTED: tint = colors.highlightedColor; break;
    case SelectionState::PRESSED: tint = colors.pressedColor; break;
    case SelectionState::DISABLED: tint = colors.disabledColor; break;
  }
  graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
  // Cleared even when not interactable, so a press can't outlast its release.
  pointerDown_ = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
  pointerInside_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
  pointerInside_ = false;
  ApplyState(false);
}

void Selectable::OnEnable() {
  // A target that was already assigned is kept; otherwise a graphic on the same node is used.
  if (!targetGraphic && GetNode()) targetGraphic = GetNode()->GetComponent<Graphic>();
  ApplyState(true);
}

void Selectable::OnDisable() {
  // Both flags are reset so that the next enable starts without a stale press or hover.
  pointerDown_ = false;
  pointerInside_ = false;
  ApplyState(true);
}

}  // namespace engine
