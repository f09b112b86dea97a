/*
 * Finds the rect transform of the component's node, or null without a node.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::GetRectTransform() const {
  Node* node = GetNode();
  return node ? &RectTransform::Of(*node) : nullptr;
}

}  // namespace engine
