#pragma once
// Routes touches to the interface. Each frame (physics phase, right after the frame's input is
// known) it brings the canvases up to date and, for every touch, finds the top-most graphic
// under the finger by ray casting through the graphics in reverse draw order (canvases by sort
// order, then draw depth), honouring raycast targets, raycast filters and canvas groups. It
// then sends enter/exit, press, release, click and drag begin/drag/drag end to the nearest
// handlers above the hit node. Created by the first canvas that is enabled.

#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

class EventSystem : public System {
 public:
  /// Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 10.0f;

  /// The top-most graphic accepting a pointer at `screenPoint`, or null.
  Graphic* Raycast(glm::vec2 screenPoint) const;
  /// Every graphic accepting a pointer at `screenPoint`, top-most first.
  void RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& results) const;
  /// True while the finger `pointerId` is over (or pressing) an interface graphic.
  bool IsPointerOverUI(int pointerId) const;

  void OnPhysics() override;
  void OnNodeDestroyed(Node& node) override;

  /// Runs `method` on every active handler of type I on `node`; true when there was one.
  template <class I>
  static bool Execute(Node* node, PointerEventData& data, void (I::*method)(PointerEventData&));
  /// The nearest node from `start` upwards with an active handler of type I, or null.
  template <class I>
  static Node* GetEventHandler(Node* start);

 private:
  struct PointerState {
    PointerEventData data;
    Ref<Node> pointerEnter, pointerPress, rawPointerPress, pointerDrag;
    std::vector<Ref<Node>> hovered;
  };
  void Process(const Touch& touch);
  void Press(PointerState& state);
  void Move(PointerState& state);
  void Release(PointerState& state, bool canceled);
  void UpdateHit(PointerState& state);
  void HandleEnterExit(PointerState& state, Node* newTarget);
  void FillData(PointerState& state);

  /// The state of a finger that goes down, made from a spare entry where there is one.
  PointerState& Begin(int fingerId);
  /// Forgets a finger's state and keeps its entry for the next press.
  void Forget(std::unordered_map<int, PointerState>::iterator it);

  std::unordered_map<int, PointerState> pointers_;
  /// Entries of fingers that lifted: every press would otherwise allocate one.
  std::vector<std::unordered_map<int, PointerState>::node_type> spare_;
  mutable std::vector<Graphic*> hits_;  // scratch of Raycast
};

template <class I>
bool EventSystem::Execute(Node* node, PointerEventData& data, void (I::*method)(PointerEventData&)) {
  if (!node || node->IsDestroyed()) return false;
  bool handled = false;
  for (size_t i = 0; i < node->Components().size(); ++i) {
    Component* c = node->Components()[i].get();
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<I*>(c)) {
      (handler->*method)(data);
      handled = true;
    }
  }
  return handled;
}

template <class I>
Node* EventSystem::GetEventHandler(Node* start) {
  for (Node* n = start; n; n = n->Parent()) {
    if (n->IsDestroyed()) return nullptr;
    for (const auto& c : n->Components()) {
      if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return n;
    }
  }
  return nullptr;
}

}  // namespace engine
