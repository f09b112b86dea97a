/*
 * Holds the registered toggles and switches the others off when one turns on. Toggles join when
 * enabled and leave when disabled; entries whose toggle no longer exists are skipped and are
 * dropped at the next registration or removal.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  for (const Ref<Toggle>& t : toggles_) {
    // Registering a toggle twice keeps its first place in the order.
    if (t.Get() == toggle) return;
  }
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Goes by index because an onValueChanged handler may register or unregister toggles during the
  // loop, which would invalidate iterators.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* other = toggles_[i].Get();
    if (!other || other == toggle || !other->IsOn()) continue;
    // Bypass the group rule: the group itself switches the others off.
    other->isOn_ = false;
    other->ShowGraphic(!other->IsActiveAndEnabled());
    if (sendCallback) other->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t->IsOn()) on.push_back(t.Get());
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool oldAllow = allowSwitchOff;
  // Without this, Set would turn the last toggle straight back on. The group's own setting returns
  // after the loop.
  allowSwitchOff = true;
  for (size_t i = 0; i < toggles_.size(); ++i) {
    if (Toggle* t = toggles_[i].Get()) t->Set(false, sendCallback);
  }
  allowSwitchOff = oldAllow;
}

size_t ToggleGroup::Count() const {
  return static_cast<size_t>(std::count_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return bool(t); }));
}

}  // namespace engine
