#pragma once
// The loading bar of the boot splash: widens its fill from a dot to the full bar over a fixed
// time of real (unscaled) seconds, so it tracks the boot sequence's splash hold whatever the
// time scale.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace content {

class SplashProgress : public engine::Component {
 public:
  /// The fill, anchored and pivoted on its left edge; its width is driven.
  engine::Ref<engine::RectTransform> fill;
  /// Width of the fill when empty (a round dot as wide as it is high) and when full.
  float emptyWidth = 44.0f;
  float fullWidth = 748.0f;
  /// Seconds from empty to full.
  float duration = 2.0f;

  /// Fraction filled, 0 to 1.
  float Progress() const;
  /// Sets the fill to `progress` (clamped to 0..1) at once.
  void SetProgress(float progress);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  float elapsed_ = 0.0f;
};

}  // namespace content
