/*
 * Walks a node tree four times to turn the sizes its elements report into final rectangles.
 * Measuring visits children before their parent, so a parent can sum up fresh child values;
 * controlling visits the parent first, so children are placed inside a size already set. Widths
 * are finished before heights are measured, which lets a height depend on the width.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Node.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

bool Usable(const Component& c) { return !c.IsDestroyed() && c.IsActiveAndEnabled(); }

template <class F>
void CalculateBottomUp(Node& node, F&& calc) {
  // An inactive or destroyed node ends the walk for its whole subtree.
  if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
  for (size_t i = 0; i < node.ChildCount(); ++i) CalculateBottomUp(*node.Child(i), calc);
  for (size_t i = 0; i < node.Components().size(); ++i) {
    Component& c = *node.Components()[i];
    if (!Usable(c)) continue;
    if (auto* element = dynamic_cast<ILayoutElement*>(&c)) calc(*element);
  }
}

template <class F>
void ControlTopDown(Node& node, F&& control) {
  if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
  for (size_t i = 0; i < node.Components().size(); ++i) {
    Component& c = *node.Components()[i];
    if (!Usable(c)) continue;
    if (auto* self = dynamic_cast<ILayoutSelfController*>(&c)) control(*self);
  }
  for (size_t i = 0; i < node.Components().size(); ++i) {
    Component& c = *node.Components()[i];
    // Self controllers are layout controllers too and would run a second time without this check.
    if (!Usable(c) || dynamic_cast<ILayoutSelfController*>(&c)) continue;
    if (auto* controller = dynamic_cast<ILayoutController*>(&c)) control(*controller);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) ControlTopDown(*node.Child(i), control);
}

}  // namespace

void LayoutRebuilder::Rebuild(Node& root) {
  CalculateBottomUp(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  ControlTopDown(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  CalculateBottomUp(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  ControlTopDown(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine
