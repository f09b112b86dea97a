#pragma once
// The splash screen's loading bar: fills its image from left to right over `duration`
// seconds of real time (the boot holds the splash for two seconds while the tables load),
// then stays full. It knows nothing about the real loading; it only shows that the game is
// busy, never frozen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace content {

class SplashLoadingBar : public engine::Component {
 public:
  /// The fill: a node with a rect transform anchored at the bar's left edge; its width grows
  /// from `minWidth` to `fullWidth` (interface units) so its rounded ends keep their shape.
  engine::Ref<engine::Node> fill;
  float minWidth = 64.0f;
  float fullWidth = 720.0f;
  /// Seconds from empty to full.
  float duration = 2.0f;

  /// Fraction shown so far (0..1).
  float Progress() const { return progress_; }

  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Apply();
  float elapsed_ = 0.0f;
  float progress_ = 0.0f;
};

}  // namespace content
