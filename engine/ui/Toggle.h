#pragma once
// An on/off control: a click flips it, its check graphic shows while it is on, and in a toggle
// group turning one on turns the others off.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  /// Raised with the new value whenever it changes (unless set without notification).
  Event<bool> onValueChanged;
  /// Shown while on (faded in and out).
  Ref<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  /// Changes the value; in a group that does not allow switching off, the last toggle that is
  /// on stays on.
  void SetIsOn(bool value);
  /// The same without raising onValueChanged.
  void SetIsOnWithoutNotify(bool value);
  ToggleGroup* Group() const { return group_.Get(); }
  /// Moves the toggle into `group` (null: none). A toggle that is on turns the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void ShowGraphic(bool instant);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
