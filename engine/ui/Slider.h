#pragma once
// A horizontal slider: a press on its track jumps the value to the finger, a drag follows it.
// The fill stretches from the track's left edge to the value and the handle sits on it.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  /// Raised with the new value whenever it changes (unless set without notification).
  Event<float> onValueChanged;
  /// Raised with the value when the finger that moved the slider lets go: the moment to keep
  /// a value that a drag passes through many times.
  Event<float> onRelease;
  /// Stretched from the track's left edge to the value (its right anchor follows); optional.
  Ref<RectTransform> fillRect;
  /// Anchored on the value along the track; optional.
  Ref<RectTransform> handleRect;

  /// Sets the range (max below min is taken as min) and re-places the value inside it.
  void SetRange(float minValue, float maxValue);
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  /// Values step by `step` from the minimum (0: continuous).
  void SetStep(float step);
  float Value() const { return value_; }
  /// The value clamped to the range and rounded to the step; raises onValueChanged when it
  /// changes.
  void SetValue(float value);
  /// The same without raising onValueChanged.
  void SetValueWithoutNotify(float value);
  /// The value's place in the range, 0 to 1.
  float NormalizedValue() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEnable() override;

 private:
  void Set(float value, bool sendCallback);
  /// Moves the value to the point of the track under `screenPoint`.
  void FollowPointer(glm::vec2 screenPoint);
  void UpdateVisuals();
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float step_ = 0.0f;
  float value_ = 0.0f;
  bool pressed_ = false;
};

}  // namespace engine
