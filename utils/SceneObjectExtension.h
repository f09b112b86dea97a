#pragma once

namespace engine {
class Node;
}

namespace Morvane::Utils {

/// Helpers on scene objects.
class SceneObjectExtension {
 public:
  /// Sets the render layer of `node`, and with `includeChildren` of all its descendants
  /// (inactive ones included).
  static void SetLayer(engine::Node* node, int layer, bool includeChildren);
};

}  // namespace Morvane::Utils
