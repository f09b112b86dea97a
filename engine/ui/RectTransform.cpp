/*
 * Turns anchors, pivot, anchored position and size delta into a node's localPosition, and takes
 * over positions that other code writes there. Setters adopt such a move first, then change their
 * fields and go through Changed, which rewrites this node and, for size changes, its descendants.
 * Sizes are worked out up the parent chain on every call; only the parent lookup is cached.
 * written_ joins the two directions: a localPosition that differs from it came from outside.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Node.h"

namespace engine {

RectTransform& RectTransform::Of(Node& node) {
  if (RectTransform* existing = node.GetComponent<RectTransform>()) return *existing;
  return *node.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const Node* node) { return node ? node->GetComponent<RectTransform>() : nullptr; }

RectTransform* RectTransform::ParentRect() const {
  Node* node = GetNode();
  Node* parent = node ? node->Parent() : nullptr;
  if (!parent) {
    parentId_ = 0;
    parentHadRect_ = false;
    parentRect_.Reset();
    return nullptr;
  }
  RectTransform* cached = parentRect_.Get();
  // The id catches a new parent, the count a component added or removed, and the last test a
  // cached rectangle that has gone. A parent without a rectangle is remembered too, so it is not
  // searched again.
  if (parent->InstanceId() != parentId_ || parent->Components().size() != parentComponents_ ||
      (parentHadRect_ && !cached)) {
    cached = Find(parent);
    parentRect_.Reset(cached);
    parentId_ = parent->InstanceId();
    parentComponents_ = parent->Components().size();
    parentHadRect_ = cached != nullptr;
  }
  return cached;
}

glm::vec2 RectTransform::Size() const {
  glm::vec2 parentSize(0.0f);
  if (RectTransform* parent = ParentRect()) parentSize = parent->Size();
  // With a parent 800 wide, anchors 0.25 to 0.75 and a delta of -20, the width is 800 * 0.5 - 20 =
  // 380. Without a parent rectangle it is the delta alone.
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
  const glm::vec2 size = Size();
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

glm::vec2 RectTransform::AnchorReference() const {
  Rect parent;
  if (RectTransform* p = ParentRect()) parent = p->GetRect();
  const glm::vec2 low = parent.Min() + parent.Size() * anchorMin_;
  const glm::vec2 high = parent.Min() + parent.Size() * anchorMax_;
  return glm::mix(low, high, pivot_);
}

void RectTransform::AdoptExternalMove() const {
  Node* node = GetNode();
  if (!node) return;
  const glm::vec2 local(node->localPosition);
  if (!initialised_) {
    initialised_ = true;
    written_ = local;
    anchoredPosition_ = local - AnchorReference();
    return;
  }
  // An exact comparison works because written_ holds the same floats that SyncNode stored.
  if (local != written_) {
    anchoredPosition_ = local - AnchorReference();
    written_ = local;
  }
}

glm::vec2 RectTransform::AnchoredPosition() const {
  AdoptExternalMove();
  return anchoredPosition_;
}

void RectTransform::SyncNode() {
  Node* node = GetNode();
  if (!node) return;
  // Must precede the write below, which would otherwise erase a position set from outside.
  AdoptExternalMove();
  const glm::vec2 target = AnchorReference() + anchoredPosition_;
  node->localPosition.x = target.x;
  node->localPosition.y = target.y;
  written_ = target;
}

void RectTransform::SyncChain() {
  // Parents first; a recursion as deep as the hierarchy, without a list built per call.
  if (RectTransform* parent = ParentRect()) parent->SyncChain();
  SyncNode();
}

namespace {
void SyncChildren(Node& node) {
  for (const auto& child : node.Children()) {
    if (child->IsDestroyed()) continue;
    if (RectTransform* r = RectTransform::Find(child.get())) r->SyncNode();
    // Descends through children without a rectangle too, so that rectangles further down are still
    // placed.
    SyncChildren(*child);
  }
}
}  // namespace

void RectTransform::SyncSubtree() {
  SyncNode();
  if (Node* node = GetNode()) SyncChildren(*node);
}

void RectTransform::Changed(bool sizeChanged) {
  // Moving a rectangle never changes a layout result, so only size changes ask for a pass.
  if (sizeChanged) {
    MarkLayoutChanged();
    SyncSubtree();
  } else {
    // Children are placed relative to this node from its size and pivot, so a plain move leaves
    // their localPosition valid.
    SyncNode();
  }
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::StretchWithOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
  constexpr float TOLERANCE = 1e-3f;
  const auto near = [](glm::vec2 a, glm::vec2 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec2(TOLERANCE))); };
  if (anchorMin_ == glm::vec2(0.0f) && anchorMax_ == glm::vec2(1.0f) && near(OffsetMin(), offsetMin) &&
      near(OffsetMax(), offsetMax)) {
    return;
  }
  SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  // Each of these two setters leaves the opposite offset as it is, so the second does not undo the
  // first.
  SetOffsetMin(offsetMin);
  SetOffsetMax(offsetMax);
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  // An outside move has to be measured against the old anchors, so it is adopted before they
  // change.
  AdoptExternalMove();
  if (anchorMin_ == value) return;
  anchorMin_ = value;
  Changed(true);
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  AdoptExternalMove();
  if (anchorMax_ == value) return;
  anchorMax_ = value;
  Changed(true);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  AdoptExternalMove();
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed(true);
}

void RectTransform::SetPivot(glm::vec2 value) {
  AdoptExternalMove();
  if (pivot_ == value) return;
  pivot_ = value;
  Changed(true);
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  AdoptExternalMove();
  if (anchoredPosition_ == value) return;
  anchoredPosition_ = value;
  Changed(false);
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  AdoptExternalMove();
  if (sizeDelta_ == value) return;
  sizeDelta_ = value;
  Changed(true);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  AdoptExternalMove();
  // With position 0, delta 100 and pivot 0.5 the offset is -50. Setting -30 gives a difference of
  // 20, delta 80 and position 10, so the upper offset stays 50.
  const glm::vec2 offset = value - (anchoredPosition_ - sizeDelta_ * pivot_);
  if (offset == glm::vec2(0.0f)) return;
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
  Changed(true);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  AdoptExternalMove();
  const glm::vec2 offset = value - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_));
  if (offset == glm::vec2(0.0f)) return;
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  Changed(true);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.YMax(), 0.0f), glm::vec3(r.XMax(), r.YMax(), 0.0f),
          glm::vec3(r.XMax(), r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  // WorldMatrix depends on the localPosition of the ancestors, so the whole chain is brought up to
  // date first.
  const_cast<RectTransform*>(this)->SyncChain();
  std::array<glm::vec3, 4> corners = GetLocalCorners();
  const glm::mat4 world = GetNode()->WorldMatrix();
  for (auto& c : corners) c = glm::vec3(world * glm::vec4(c, 1.0f));
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  glm::vec2 parentSize(0.0f);
  if (RectTransform* parent = ParentRect()) parentSize = parent->Size();
  glm::vec2 delta = sizeDelta_;
  // Solves Size() for the delta: a width of 300 in a parent 800 wide with anchors 0.25 to 0.75
  // needs 300 - 400 = -100.
  delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  AdoptExternalMove();
  const int axis = (edge == Edge::TOP || edge == Edge::BOTTOM) ? 1 : 0;
  const bool end = edge == Edge::TOP || edge == Edge::RIGHT;
  const float anchor = end ? 1.0f : 0.0f;
  glm::vec2 aMin = anchorMin_, aMax = anchorMax_, delta = sizeDelta_, pos = anchoredPosition_;
  aMin[axis] = anchor;
  aMax[axis] = anchor;
  delta[axis] = size;
  // Both anchors lie on the edge, so position counts from it. Inset 10, size 100 and pivot 0.5
  // give 60 from the left edge, or -60 from the right.
  pos[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  if (aMin == anchorMin_ && aMax == anchorMax_ && delta == sizeDelta_ && pos == anchoredPosition_) return;
  // Compared before the fields are overwritten. A new inset alone only moves the rectangle and
  // does not raise the layout revision.
  const bool sizeChanged = aMin != anchorMin_ || aMax != anchorMax_ || delta != sizeDelta_;
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  sizeDelta_ = delta;
  anchoredPosition_ = pos;
  Changed(sizeChanged);
}

}  // namespace engine
