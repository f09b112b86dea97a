/*
 * Measures children in a line and shares the group's space among them, one axis at a time.
 * CalcAlongAxis stores minimum, preferred and flexible totals, and SetChildrenAlongAxis reads them
 * back for the stacking axis, so it must run second. Both take child sizes from GetChildSizes,
 * which keeps measuring and placing in agreement. Across the stacking direction each child is
 * fitted on its own.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // An uncontrolled child reports its current size as both minimum and preferred, so interpolating
  // between the two cannot change it.
  if (!controlSize) {
    min = child.Size()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding;
  float totalPreferred = combinedPadding;
  float totalFlexible = 0.0f;
  // True when the axis runs across the stacking direction, as with the width of a vertical group
  // (true ^ false).
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      // Across the stack the largest child decides; along it the sizes add up.
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // Takes back the spacing after the last child: three children of 50 with spacing 10 total 180 -
  // 10 = 170. An empty group added none.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // A child's minimum may exceed its preferred size, so the total is raised to keep the range in
  // order.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = OwnSize()[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const float combinedPadding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  if (alongOtherAxis) {
    const float innerSize = size - combinedPadding;
    for (RectTransform* child : rectChildren_) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float upper = flexible > 0.0f ? size : preferred;
      // The minimum wins even over the available space. With 180 inside the padding and 120
      // preferred, a child gets 120, or 180 if flexible; a minimum of 220 overflows.
      const float requiredSpace = std::max(min, std::min(innerSize, upper));
      const float startOffset = GetStartOffset(axis, requiredSpace);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
      } else {
        const float offsetInCell = (requiredSpace - child->Size()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float itemFlexibleMultiplier = 0.0f;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.0f) {
    if (GetTotalFlexibleSize(axis) == 0.0f) {
      // Nothing can absorb the surplus, so the children are aligned as one block. The padding is
      // subtracted because the stored total includes it.
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    } else if (GetTotalFlexibleSize(axis) > 0.0f) {
      // Pixels per flexible unit: a surplus of 90 over a total of 3 gives 30.
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0.0f;
  // Equal totals would divide by zero. Otherwise a size of 150 between totals of 100 and 200 gives
  // 0.5, putting each child halfway from minimum to preferred.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                            0.0f, 1.0f);
  }
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp;
    // The multiplier is nonzero only with a surplus over the preferred total, so flexible space
    // comes on top of full preferred sizes.
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      // The child keeps its size and is aligned in its share: 60 in a cell of 100 at alignment 0.5
      // moves by 20.
      const float offsetInCell = (childSize - child->Size()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the cell rather than the child's own size, so expanded cells keep their free
    // space.
    pos += childSize + spacing;
  }
}

}  // namespace engine
