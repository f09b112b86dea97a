/*
 * Writes a layer number to a node and, on request, recursively to its whole subtree; a null node
 * is skipped.
 */
#include "utils/SceneObjectExtension.h"

#include "engine/core/Node.h"

namespace Morvane::Utils {

void SceneObjectExtension::SetLayer(engine::Node* node, int layer, bool includeChildren) {
  if (!node) return;
  node->layer = layer;
  if (!includeChildren) return;
  for (const auto& child : node->Children()) SetLayer(child.get(), layer, true);
}

}  // namespace Morvane::Utils
