#pragma once
// Brings components' life-cycle state in line with their node's activity: runs OnCreate,
// OnEnable and OnDisable as needed and keeps the engine's update list current.

namespace engine {

class Component;
class Node;

class ComponentLifecycle {
 public:
  /// Re-evaluates `node` and its whole subtree.
  static void Refresh(Node& node);
  /// Re-evaluates one component.
  static void Refresh(Component& component);
  /// Turns off every component of the subtree for destruction (OnDisable where due).
  static void Deactivate(Node& node);
  static void Deactivate(Component& component);
};

}  // namespace engine
