#pragma once
// Makes its toggles exclusive: at most one is on (exactly one unless switching off is allowed).

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
 public:
  /// When false, the toggle that is on cannot be switched off by clicking it.
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  /// Turns every other toggle of the group off (called when `toggle` turned on).
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  /// The toggles that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  /// Registered toggles that still exist.
  size_t Count() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
