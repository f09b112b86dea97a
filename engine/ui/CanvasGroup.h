#pragma once
// A group setting for a subtree: its alpha multiplies the graphics below it, and it can make the
// controls below it non-interactable or let pointer presses pass through. Groups multiply down
// the hierarchy until one ignores its parents.

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Node;

class CanvasGroup : public UIBehaviour {
 public:
  float Alpha() const { return alpha_; }
  /// Clamped to [0, 1].
  void SetAlpha(float value);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value);
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value);

  /// Product of the alphas of the enabled groups on `node` and above (stopping after a group
  /// that ignores its parents).
  static float GroupAlpha(const Node* node);
  /// False when an enabled group on `node` or above is not interactable.
  static bool GroupsAllowInteraction(const Node* node);
  /// False when an enabled group on `node` or above does not block raycasts.
  static bool GroupsAllowRaycast(const Node* node);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void NotifyChanged();
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
  // The components told of a change: a fade changes the alpha every frame, so the list is kept.
  std::vector<UIBehaviour*> listeners_;
  bool notifying_ = false;
};

}  // namespace engine
