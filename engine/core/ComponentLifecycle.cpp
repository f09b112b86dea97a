/*
 * Compares the state a component should have with its recorded flags and raises just the hooks
 * that close the gap. Refresh can turn a component on or off; Deactivate only turns off, ahead of
 * destruction.
 */
#include "engine/core/ComponentLifecycle.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/task/Routine.h"

namespace engine {

void ComponentLifecycle::Refresh(Component& c) {
  if (c.IsDestroyed() || !c.node_) return;
  Engine* engine = Engine::HasInstance() ? &Engine::Instance() : nullptr;
  if (engine && engine->Constructing()) return;
  const bool nodeActive = c.node_->ActiveInHierarchy() && !c.node_->IsDestroyed();
  if (nodeActive && !c.created_) {
    // Set before the hook, so a SetEnabled call inside OnCreate re-enters Refresh without creating
    // twice.
    c.created_ = true;
    c.OnCreate();
    if (c.IsDestroyed()) return;
  }
  const bool shouldRun = nodeActive && c.enabled_ && c.created_;
  if (shouldRun && !c.active_) {
    c.active_ = true;
    if (engine) engine->Register(&c);
    c.OnEnable();
  } else if (!shouldRun && c.active_) {
    c.active_ = false;
    if (engine) engine->Unregister(&c);
    c.OnDisable();
    // Routines belong to an active object: they end when it leaves the active hierarchy.
    if (!nodeActive) StopAllRoutines(&c);
  }
}

void ComponentLifecycle::Refresh(Node& node) {
  if (node.IsDestroyed()) return;
  // Hooks may add or remove components and children, so walk by index and re-check sizes.
  for (size_t i = 0; i < node.components_.size(); ++i) Refresh(*node.components_[i]);
  for (size_t i = 0; i < node.children_.size(); ++i) Refresh(*node.children_[i]);
}

void ComponentLifecycle::Deactivate(Component& c) {
  if (c.active_) {
    c.active_ = false;
    if (Engine::HasInstance()) Engine::Instance().Unregister(&c);
    c.OnDisable();
  }
  // Routines survive SetEnabled(false) while the node stays active, so they are stopped here even
  // for a component that was already off.
  StopAllRoutines(&c);
}

void ComponentLifecycle::Deactivate(Node& node) {
  for (size_t i = 0; i < node.components_.size(); ++i) Deactivate(*node.components_[i]);
  for (size_t i = 0; i < node.children_.size(); ++i) Deactivate(*node.children_[i]);
}

}  // namespace engine
