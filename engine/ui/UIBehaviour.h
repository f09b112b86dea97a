#pragma once
// Base of the interface components: a component that lives on a node with a rect transform and
// hears about changes of that rectangle and of the canvas groups above it.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

/// Implemented by any component (interface behaviour or plain) that wants to know when its
/// node's rectangle changed size. Called by the canvas update before drawing.
class IRectTransformDimensionsListener {
 public:
  virtual ~IRectTransformDimensionsListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

class UIBehaviour : public Component, public IRectTransformDimensionsListener {
 public:
  /// The rect transform of this node, added on first use when the node has none.
  RectTransform* GetRectTransform() const;
  /// The rectangle of this node changed its width or height.
  void OnRectTransformDimensionsChange() override {}
  /// A canvas group on this node or above changed alpha, interactable or raycast blocking.
  virtual void OnCanvasGroupChanged() {}
};

}  // namespace engine
