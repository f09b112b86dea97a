/*
 * Gathers the children a layout group arranges, stores the totals it reports, and turns padding
 * and alignment into child positions. The child list is filled in the horizontal input step and
 * stays until the next one, so that step has to run before anything reads the list. Property
 * changes move nothing themselves; they ask for a new layout pass through SetDirty.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::OnEnable() {
  if (UISystem* ui = UISystem::Get()) ui->RegisterComponent(this, UISystem::LAYOUT_CONTROLLER);
  SetDirty();
}

void LayoutGroup::OnDisable() {
  // Checked first because a component can be disabled while no engine instance exists.
  if (Engine::HasInstance()) {
    if (UISystem* ui = Engine::Instance().FindSystem<UISystem>()) ui->UnregisterComponent(this);
  }
  SetDirty();
}

void LayoutGroup::SetPadding(const RectOffset& value) {
  if (padding_ == value) return;
  padding_ = value;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
  if (childAlignment_ == value) return;
  childAlignment_ = value;
  SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Cleared before the node check, so a group without a node ends up with an empty list. An
  // override in a derived group must call this version to get the list filled.
  rectChildren_.clear();
  Node* node = GetNode();
  if (!node) return;
  for (const auto& child : node->Children()) {
    if (child->IsDestroyed() || !child->ActiveInHierarchy()) continue;
    RectTransform* rect = RectTransform::Find(child.get());
    if (!rect || LayoutUtility::IgnoresLayout(*rect)) continue;
    rectChildren_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMinSize_[axis] = totalMin;
  totalPreferredSize_[axis] = totalPreferred;
  totalFlexibleSize_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignment(childAlignment_);
}

glm::vec2 LayoutGroup::OwnSize() const {
  RectTransform* rect = GetRectTransform();
  return rect ? rect->Size() : glm::vec2(0.0f);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const float requiredSpace = requiredSpaceWithoutPadding + padding;
  const float availableSpace = OwnSize()[axis];
  // With a width of 200, padding of 10 on both sides and 100 required, the surplus is 80 and
  // centring starts at 10 + 40 = 50. The surplus goes negative when the content is too large, so
  // centred content then sticks out on both sides.
  const float surplus = availableSpace - requiredSpace;
  const float leading = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  return leading + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos) const {
  SetChildAlongAxis(rect, axis, pos, rect.Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) const {
  rect.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::LEFT : RectTransform::Edge::TOP, pos, size);
}

}  // namespace engine
