/*
 * Keeps a toggle's value, its check graphic and its group in step. Clicks and both setters end in
 * Set, which consults the group before it fades the graphic and raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  isOn_ = value;
  ToggleGroup* group = group_.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Switching off the group's last lit toggle is undone here when the group forbids it. isOn_
    // then differs from value, so no event is raised below.
    if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
      isOn_ = true;
      // The other toggles raise their events before this one does.
      group->NotifyToggleOn(this, sendCallback);
    }
  }
  ShowGraphic(!IsActiveAndEnabled());
  if (sendCallback && isOn_ == value) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group && IsActiveAndEnabled()) group->RegisterToggle(this);
  if (group && isOn_ && IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::ShowGraphic(bool instant) {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
  ShowGraphic(true);
}

void Toggle::OnDisable() {
  // isOn_ is kept, so enabling the toggle again can turn the others off.
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace engine
