/*
 * Answers size queries about a node by asking its active layout elements and merging their
 * replies. The public getters differ only in the value they request, and they share one priority
 * rule. Nothing is cached, so the answers are as fresh as the last input calculation of those
 * elements.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {
template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float defaultValue) {
  float value = defaultValue;
  int priority = -2147483647;
  const Node* node = rect.GetNode();
  if (!node) return value;
  for (const auto& c : node->Components()) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (!element) continue;
    const float v = get(*element);
    // A negative reply is dropped before priorities are compared, so it does not block a lower
    // one. An image (priority 0) preferring 120 beside a LayoutElement (priority 1) gives 80 if
    // the latter says 80, but 120 if it says -1.
    if (v < 0.0f) continue;
    const int p = element->LayoutPriority();
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  if (axis == 0) return LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f);
  return LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // With a minimum of 100 and a preferred size of 60, the result is 100.
  const float min = GetMinSize(rect, axis);
  if (axis == 0) {
    return std::max(min, LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f));
  }
  return std::max(min, LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  if (axis == 0) return LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f);
  return LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  const Node* node = rect.GetNode();
  // A rectangle without a node cannot be laid out, so it counts as ignored.
  if (!node) return true;
  for (const auto& c : node->Components()) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
    if (ignorer && ignorer->IgnoreLayout()) return true;
  }
  return false;
}

}  // namespace engine
