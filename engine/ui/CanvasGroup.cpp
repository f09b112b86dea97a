/*
 * Stores the settings of a group and answers, for a given node, what the groups on it and above
 * add up to. The three static queries share one upward walk and compute their result afresh on
 * each call. Enabling, disabling or changing a flag instead notifies the components below through
 * NotifyChanged.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UISystem.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
  // Clamping comes before the comparison, so setting 1.5 on a group already at 1 changes nothing.
  value = std::clamp(value, 0.0f, 1.0f);
  if (alpha_ == value) return;
  alpha_ = value;
}

void CanvasGroup::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
  if (blocksRaycasts_ == value) return;
  blocksRaycasts_ = value;
  NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (ignoreParentGroups_ == value) return;
  ignoreParentGroups_ = value;
  NotifyChanged();
}

void CanvasGroup::OnEnable() {
  if (UISystem* ui = UISystem::Get()) ui->RegisterComponent(this, UISystem::CANVAS_GROUP);
  NotifyChanged();
}

void CanvasGroup::OnDisable() {
  if (Engine::HasInstance()) {
    if (UISystem* ui = Engine::Instance().FindSystem<UISystem>()) ui->UnregisterComponent(this);
  }
  NotifyChanged();
}

void CanvasGroup::NotifyChanged() {
  Node* node = GetNode();
  if (!node || node->IsDestroyed()) return;
  // A listener that changes this group again gets a list of its own.
  std::vector<UIBehaviour*> nested;
  // A nested call must not clear listeners_, because the outer loop is still stepping through it.
  std::vector<UIBehaviour*>& listeners = notifying_ ? nested : listeners_;
  const bool outer = !notifying_;
  notifying_ = true;
  listeners.clear();
  node->GetComponentsInChildren<UIBehaviour>(listeners, true);
  for (size_t i = 0; i < listeners.size(); ++i) {
    UIBehaviour* b = listeners[i];
    if (b != this && !b->IsDestroyed()) b->OnCanvasGroupChanged();
  }
  // Only the outermost call resets the flag, so later nested calls keep using their own lists.
  if (outer) notifying_ = false;
}

namespace {
// Walks the enabled groups from `node` upwards; `visit` returns false to stop.
template <class F>
void ForEachGroup(const Node* node, F&& visit) {
  for (const Node* n = node; n; n = n->Parent()) {
    bool ignoreParents = false;
    for (const auto& c : n->Components()) {
      auto* group = dynamic_cast<CanvasGroup*>(c.get());
      if (!group || group->IsDestroyed() || !group->Enabled()) continue;
      if (!visit(*group)) return;
      ignoreParents = ignoreParents || group->IgnoreParentGroups();
    }
    // Tested after the whole node is visited, so other groups beside the ignoring one still count.
    // An ignoring group of alpha 0.5 under a parent of 0.5 gives 0.5, not 0.25.
    if (ignoreParents) return;
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const Node* node) {
  float alpha = 1.0f;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const Node* node) {
  bool allowed = true;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    // One refusal settles the answer, and returning false ends the walk there.
    if (!g.Interactable()) allowed = false;
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::GroupsAllowRaycast(const Node* node) {
  bool allowed = true;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    if (!g.BlocksRaycasts()) allowed = false;
    return allowed;
  });
  return allowed;
}

}  // namespace engine
