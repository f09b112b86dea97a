#pragma once
// Fits a child turned by 90 degrees into its parent: the child's rectangle becomes as wide as
// the parent is high and as high as the parent is wide, centred on the parent.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class RectTransform;
}

namespace Morvane::Utils {

class RotationFitter : public engine::Component, public engine::IRectTransformDimensionsListener {
 public:
  /// Its own rect transform, taken when the component is created.
  engine::Ref<engine::RectTransform> rectTransform;

  /// Logs "MOVE", then sets the anchors from the parent's aspect ratio.
  void Fit();

  void OnCreate() override;
  void OnRectTransformDimensionsChange() override { Fit(); }
};

}  // namespace Morvane::Utils
