#pragma once
// Base of the layout groups: padding, child alignment, the list of children it lays out, the
// sizes it reports and the helpers that place a child along one axis.

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(const RectOffset& value);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor value);

  /// Collects the children to lay out: active, with a rect transform, not ignoring layout.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float MinWidth() const override { return totalMinSize_.x; }
  float PreferredWidth() const override { return totalPreferredSize_.x; }
  float FlexibleWidth() const override { return totalFlexibleSize_.x; }
  float MinHeight() const override { return totalMinSize_.y; }
  float PreferredHeight() const override { return totalPreferredSize_.y; }
  float FlexibleHeight() const override { return totalFlexibleSize_.y; }
  int LayoutPriority() const override { return 0; }

  /// The children of the last collection, in sibling order.
  const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

  /// Marks the layout for a new pass (property setters call it).
  void SetDirty() { RectTransform::MarkLayoutChanged(); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  /// The alignment share (0, 0.5 or 1) of the child alignment on `axis` (1 measured downward).
  float GetAlignmentOnAxis(int axis) const;
  /// Where a block of `requiredSpaceWithoutPadding` starts on `axis`: the leading padding plus
  /// the alignment share of the free space (measured from the left, or downward from the top).
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// Places `rect` at `pos` from the left (axis 0) or top (axis 1) edge keeping its size.
  void SetChildAlongAxis(RectTransform& rect, int axis, float pos) const;
  /// Places `rect` at `pos` with `size` along `axis`.
  void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) const;
  /// Size of the group's own rectangle.
  glm::vec2 OwnSize() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UPPER_LEFT;
  std::vector<RectTransform*> rectChildren_;

 private:
  glm::vec2 totalMinSize_{0.0f};
  glm::vec2 totalPreferredSize_{0.0f};
  glm::vec2 totalFlexibleSize_{0.0f};
};

}  // namespace engine
