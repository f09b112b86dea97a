/*
 * Keeps the engine's count of existing components and turns enabled-state changes into life-cycle
 * refreshes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/Node.h"

namespace engine {

Component::Component() : Object("Component") {
  if (Engine::HasInstance()) Engine::Instance().NoteComponentMade();
}

Component::~Component() {
  // The engine clears its instance while being destroyed; components freed after that skip the
  // count.
  if (Engine::HasInstance()) Engine::Instance().NoteComponentGone();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Must follow the assignment, since IsActiveAndEnabled reads the new flag.
  ComponentLifecycle::Refresh(*this);
}

bool Component::IsActiveAndEnabled() const {
  return !IsDestroyed() && enabled_ && node_ && node_->ActiveInHierarchy();
}

std::string Component::ToString() const {
  return (node_ ? node_->Name() : std::string("<detached>")) + " (" + TypeName() + ")";
}

}  // namespace engine
