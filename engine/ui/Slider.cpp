/*
 * Converts a pointer position along the track into a value and shows it by moving the anchors of
 * the fill and the handle. Every value change goes through Set, which clamps, snaps to the step,
 * redraws and then notifies if asked. A drag has effect only after an accepted press, and the
 * release of that press raises onRelease.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  // A maximum below the minimum collapses the range to one value, for which NormalizedValue
  // returns 0.
  maxValue_ = std::max(minValue, maxValue);
  Set(value_, false);
}

void Slider::SetStep(float step) {
  step_ = std::max(0.0f, step);
  Set(value_, false);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  const float range = maxValue_ - minValue_;
  return range > 0.0f ? (value_ - minValue_) / range : 0.0f;
}

void Slider::Set(float value, bool sendCallback) {
  float v = std::clamp(value, minValue_, maxValue_);
  // Steps count from the minimum, and the cap covers a range that isn't a whole number of steps.
  // From 0 to 10 with step 4, a value of 10 rounds to 3 steps, or 12, and is cut back to 10.
  if (step_ > 0.0f) v = std::min(maxValue_, minValue_ + std::round((v - minValue_) / step_) * step_);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Runs last, so listeners see the new value and the updated visuals.
  if (changed && sendCallback) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // Only the horizontal anchors follow the value; the vertical ones keep their setting.
    fill->SetAnchors(glm::vec2(0.0f, fill->AnchorMin().y), glm::vec2(t, fill->AnchorMax().y));
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->SetAnchors(glm::vec2(t, handle->AnchorMin().y), glm::vec2(t, handle->AnchorMax().y));
  }
}

void Slider::FollowPointer(glm::vec2 screenPoint) {
  RectTransform& track = RectTransform::Of(*GetNode());
  track.SyncChain();
  const Canvas* canvas = GetNode()->GetComponentInParent<Canvas>();
  glm::vec2 local(0.0f);
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screenPoint, canvas ? canvas->EventCamera() : nullptr,
                                                                local)) {
    return;
  }
  const Rect rect = track.GetRect();
  if (rect.width <= 0.0f) return;
  // On a track 200 wide with pivot 0.5, rect.x is -100, so a local x of 50 gives 0.75. Points
  // beyond the ends stick to 0 or 1.
  const float t = std::clamp((local.x - rect.x) / rect.width, 0.0f, 1.0f);
  SetValue(minValue_ + t * (maxValue_ - minValue_));
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  pressed_ = true;
  FollowPointer(data.position);
}

void Slider::OnPointerUp(PointerEventData& data) {
  Selectable::OnPointerUp(data);
  // A press that was refused raises no release event.
  if (!pressed_) return;
  pressed_ = false;
  onRelease.Invoke(value_);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  // The handle follows the finger from the first pixel, not after the drag threshold.
  data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
  if (!pressed_ || !IsInteractable()) return;
  FollowPointer(data.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // A press interrupted by disabling must not let later drags move the value.
  pressed_ = false;
  UpdateVisuals();
}

}  // namespace engine
