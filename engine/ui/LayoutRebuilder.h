#pragma once
// The layout pass over a subtree: horizontal input bottom-up, widths top-down, vertical input
// bottom-up, heights top-down. Self controllers (content size fitters) of a node run before its
// groups, so a group lays out inside its fitted size.

namespace engine {

class Node;

class LayoutRebuilder {
 public:
  /// Runs the whole pass over `root` and its active descendants.
  static void Rebuild(Node& root);
};

}  // namespace engine
