#pragma once
// Shared logic of the horizontal and vertical layout groups: children in a row (or column)
// with spacing, optionally sized by their layout sizes and expanded into free space.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  /// Give children flexible size 1 at least along that axis, so they share free space.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  /// Set children's sizes from their layout sizes (otherwise their own sizes are kept).
  bool childControlWidth = false;
  bool childControlHeight = false;

 protected:
  /// Computes the group's layout sizes on `axis`; `isVertical` tells the group's direction.
  void CalcAlongAxis(int axis, bool isVertical);
  /// Sizes and places the children on `axis`.
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

}  // namespace engine
