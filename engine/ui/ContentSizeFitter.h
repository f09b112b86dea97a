#pragma once
// Sizes its own node to the node's minimum or preferred layout size on each axis.

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };
  FitMode horizontalFit = FitMode::UNCONSTRAINED;
  FitMode verticalFit = FitMode::UNCONSTRAINED;

  void OnEnable() override;
  void OnDisable() override;
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
};

}  // namespace engine
