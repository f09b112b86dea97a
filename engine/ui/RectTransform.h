#pragma once
// The interface rectangle of a node. It positions the node's transform inside the parent's
// rectangle through anchors (fractions of the parent), a pivot (fraction of itself), an
// anchored position (pivot relative to the anchor reference point) and a size delta (size
// beyond the anchored span).
//
// The node's localPosition x and y are derived from these values and rewritten whenever they
// or the parent's rectangle change. Code that writes localPosition directly (the pools reset
// spawned objects to zero) is respected: the written position is adopted as the new anchored
// position on the next read or update.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

namespace engine {

class Node;

class RectTransform : public Component {
 public:
  enum class Axis { HORIZONTAL = 0, VERTICAL = 1 };
  enum class Edge { LEFT, RIGHT, TOP, BOTTOM };

  /// The rect transform of `node`, added when missing.
  static RectTransform& Of(Node& node);
  /// The rect transform of `node` or null.
  static RectTransform* Find(const Node* node);

  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  glm::vec2 Pivot() const { return pivot_; }
  /// Position of the pivot relative to the anchor reference point, in parent units.
  glm::vec2 AnchoredPosition() const;
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  /// Lower-left corner relative to the lower-left anchor.
  glm::vec2 OffsetMin() const;
  /// Upper-right corner relative to the upper-right anchor.
  glm::vec2 OffsetMax() const;

  /// Setters keep the others as they are (as the toolkit's scene editor would) and move the
  /// node at once; changing anything that affects the size also re-places the descendants.
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetPivot(glm::vec2 value);
  void SetAnchoredPosition(glm::vec2 value);
  void SetSizeDelta(glm::vec2 value);
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  /// Anchors in one call (fewer re-placements than two setters).
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  /// Stretches the rectangle over its parent with the given offsets of its lower-left and
  /// upper-right corners. Leaves it untouched when it is so already (to a thousandth of a
  /// unit: offsets read back through position and size lose the last bits), so that calling it
  /// every frame does not relayout the canvas every frame.
  void StretchWithOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

  /// The rectangle in this node's local space: lower-left corner at -pivot * size.
  Rect GetRect() const;
  /// The size of GetRect().
  glm::vec2 Size() const;
  /// Corners in this node's local space: lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  /// The same corners in world space (pixels for a screen-space overlay canvas).
  std::array<glm::vec3, 4> GetWorldCorners() const;

  /// Makes the size along `axis` equal `size` without touching the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors the rectangle to one parent edge (both anchors on that edge along its axis) and
  /// places it `inset` from the edge with `size`. Layout groups place children with it.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// The rect transform of the parent node, or null.
  RectTransform* ParentRect() const;
  /// Rewrites the node's localPosition from the anchored position and the parent rectangle.
  void SyncNode();
  /// SyncNode for this node and every ancestor, top down, so world matrices are current.
  void SyncChain();
  /// SyncNode for this node and every descendant, top down.
  void SyncSubtree();

  /// Increases whenever a rectangle's size or a layout setting changed anywhere. The layout
  /// pass itself runs every frame from the layout roots; this count lets code and tests see
  /// whether anything moved since they last looked.
  static uint64_t Revision() { return revision_; }
  /// Counts a change that affects layout (layout components and graphics call it too).
  static void MarkLayoutChanged() { ++revision_; }

  /// Size seen by the last canvas update (for dimension-change notices).
  glm::vec2 lastNotifiedSize{-1.0f, -1.0f};

 private:
  glm::vec2 AnchorReference() const;
  void AdoptExternalMove() const;
  void Changed(bool sizeChanged);

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  mutable glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 written_{0.0f};  // localPosition we last wrote
  mutable bool initialised_ = false;
  // The parent's rect transform, looked up again when the parent (by instance id) or its
  // component count changes; sizes are read up the chain many times per frame.
  mutable Ref<RectTransform> parentRect_;
  mutable uint64_t parentId_ = 0;
  mutable size_t parentComponents_ = 0;
  mutable bool parentHadRect_ = false;
  static inline uint64_t revision_ = 1;
};

}  // namespace engine
