#pragma once
// Components: behaviour attached to a node. The engine calls the life-cycle hooks below; game
// code overrides the ones it needs.
//
// Life cycle: OnCreate once, when the component first becomes part of an active hierarchy (for
// a template or a scene being built, after the builder has set its fields); OnEnable/OnDisable
// whenever it starts or stops being active and enabled; OnStart once before its first OnUpdate;
// OnUpdate and OnLateUpdate every frame while active and enabled; OnDestroy once when destroyed.

#include "engine/core/Object.h"

namespace engine {

class Node;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  /// The node that carries this component; never null for an attached component.
  Node* GetNode() const { return node_; }
  bool Enabled() const { return enabled_; }
  /// Enables or disables the component; raises OnEnable/OnDisable when the effective state changes.
  void SetEnabled(bool enabled);
  /// True when enabled and the node is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  std::string ToString() const override;

  // Hooks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroy() {}
  /// The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// First frame of contact between this node's collider or body and another one.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  /// Another collider entered a trigger volume on this node (or this node entered one).
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class Node;
  friend class Engine;
  friend class ComponentLifecycle;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;      // OnCreate has run
  bool active_ = false;       // OnEnable has run without a matching OnDisable
  bool started_ = false;      // OnStart has run
  int updateSlot_ = -1;       // index in the engine's update list, -1 when not listed
};

}  // namespace engine
