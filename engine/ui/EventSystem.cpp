/*
 * Turns the frame's touches into pointer events for interface nodes. OnPhysics hands each touch to
 * Process, which opens a per-finger state on the first contact, sends Move when the finger has
 * shifted, and sends Release before the state is forgotten. These steps ray cast for the node
 * under the finger, update the hovered chain, then call handlers found by walking up from that
 * node. Handlers may destroy nodes, so targets are held as Refs and copied into the event data by
 * FillData. That copy has to be refreshed after a Ref changes and before the next handler reads
 * it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Spare entries kept at most: more than the fingers a screen takes at once.
constexpr size_t SPARE_POINTERS = 10;
}  // namespace

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& results) const {
  results.clear();
  UISystem* ui = Engine::Instance().FindSystem<UISystem>();
  if (!ui) return;
  const auto& roots = ui->RootCanvases();
  // Both loops run backwards because the lists are in draw order: what is drawn last lies on top
  // and must come first in the results.
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    const Camera* camera = (*root)->EventCamera();
    const auto& list = ui->DrawList(*root);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      Graphic* g = *it;
      if (g->IsDestroyed() || !g->IsActiveAndEnabled() || !g->raycastTarget || g->depth < 0) continue;
      RectTransform* rect = RectTransform::Find(g->GetNode());
      if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera)) continue;
      if (!g->Raycast(screenPoint, camera)) continue;
      results.push_back(g);
    }
  }
}

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) const {
  // The scratch list keeps its capacity between calls, so repeated casts need not allocate.
  hits_.clear();
  RaycastAll(screenPoint, hits_);
  return hits_.empty() ? nullptr : hits_.front();
}

EventSystem::PointerState& EventSystem::Begin(int fingerId) {
  // Room for the spares at the first press, so that no later release needs any.
  spare_.reserve(SPARE_POINTERS);
  // A spare is a map node taken out whole: it gets a new key and goes back in without a new node
  // being allocated. The finger must not be in pointers_ already, or the insert would hand back
  // the old entry; Process forgets that one first.
  if (spare_.empty()) return pointers_[fingerId];
  auto entry = std::move(spare_.back());
  spare_.pop_back();
  entry.key() = fingerId;
  PointerState& s = entry.mapped();
  s.data = PointerEventData{};
  s.pointerEnter.Reset();
  s.pointerPress.Reset();
  s.rawPointerPress.Reset();
  s.pointerDrag.Reset();
  s.hovered.clear();
  return pointers_.insert(std::move(entry)).position->second;
}

void EventSystem::Forget(std::unordered_map<int, PointerState>::iterator it) {
  if (spare_.size() < SPARE_POINTERS) {
    spare_.push_back(pointers_.extract(it));
  } else {
    pointers_.erase(it);
  }
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  // The press counts too, so a finger that slid off the control it pressed is still reported as
  // over the interface.
  return it->second.data.hitNode != nullptr || it->second.pointerPress;
}

void EventSystem::OnNodeDestroyed(Node& /*node*/) {
  // Refs read empty by themselves; only the raw pointers of the event data need clearing.
  for (auto& [id, state] : pointers_) {
    // The hit is dropped for every finger, whichever node went, and stays null until the next
    // UpdateHit.
    state.data.hitGraphic = nullptr;
    state.data.hitNode = nullptr;
  }
}

void EventSystem::OnPhysics() {
  // Must come before the touches: the ray casts read the draw lists and depths this update
  // produces.
  Engine::Instance().GetSystem<UISystem>().UpdateCanvases();
  const int count = Input::TouchCount();
  for (int i = 0; i < count; ++i) Process(Input::GetTouch(i));
  // Forget pointers whose touch vanished without an end (input reset).
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present = false;
    for (int i = 0; i < count; ++i) present = present || Input::GetTouch(i).fingerId == it->first;
    if (!present) {
      // Released as canceled: the pressed control hears its release and a drag ends, but no click
      // is sent.
      Release(it->second, true);
      // The iterator moves on first, since Forget takes the entry out of the map.
      Forget(it++);
    } else {
      ++it;
    }
  }
}

void EventSystem::FillData(PointerState& s) {
  s.data.pointerEnter = s.pointerEnter.Get();
  s.data.pointerPress = s.pointerPress.Get();
  s.data.rawPointerPress = s.rawPointerPress.Get();
  s.data.pointerDrag = s.pointerDrag.Get();
}

void EventSystem::UpdateHit(PointerState& s) {
  Graphic* hit = Raycast(s.data.position);
  s.data.hitGraphic = hit;
  s.data.hitNode = hit ? hit->GetNode() : nullptr;
}

void EventSystem::Process(const Touch& touch) {
  if (touch.phase == TouchPhase::BEGAN) {
    // A finger id reused after an end we missed: close the old press first.
    if (auto old = pointers_.find(touch.fingerId); old != pointers_.end()) {
      Release(old->second, true);
      Forget(old);
    }
    PointerState& s = Begin(touch.fingerId);
    s.data.pointerId = touch.fingerId;
    s.data.position = touch.position;
    s.data.delta = glm::vec2(0.0f);
    Press(s);
    return;
  }
  auto it = pointers_.find(touch.fingerId);
  // A finger with no recorded press is ignored until it begins again.
  if (it == pointers_.end()) return;
  PointerState& s = it->second;
  // Taken before the stored position is overwritten: from (100, 50) to (104, 50) gives (4, 0).
  s.data.delta = touch.position - s.data.position;
  s.data.position = touch.position;
  // A resting finger costs no ray cast. A final touch that also moved is handled as a move first,
  // so its last step still reaches the drag.
  if (s.data.delta != glm::vec2(0.0f)) Move(s);
  if (touch.phase == TouchPhase::ENDED || touch.phase == TouchPhase::CANCELED) {
    Release(s, touch.phase == TouchPhase::CANCELED);
    Forget(it);
  }
}

void EventSystem::Press(PointerState& s) {
  UpdateHit(s);
  Node* current = s.data.hitNode;
  HandleEnterExit(s, current);
  s.data.eligibleForClick = true;
  s.data.dragging = false;
  // Set before any handler runs: they receive the data by reference and can switch the threshold
  // off for this press.
  s.data.useDragThreshold = true;
  s.data.pressPosition = s.data.position;
  FillData(s);

  Node* pressed = GetEventHandler<IPointerDownHandler>(current);
  if (pressed) {
    s.pointerPress = pressed;
    FillData(s);
    Execute<IPointerDownHandler>(pressed, s.data, &IPointerDownHandler::OnPointerDown);
  } else {
    // With no press handler above the hit, the nearest click handler counts as pressed, so Release
    // can still click it.
    pressed = GetEventHandler<IPointerClickHandler>(current);
  }
  s.pointerPress = pressed;
  s.rawPointerPress = current;
  s.data.clickCount = 1;
  // Looked up separately from the press, so a button inside a draggable list gives the press to
  // the button and the drag to the list.
  s.pointerDrag = GetEventHandler<IDragHandler>(current);
  FillData(s);
  if (Node* drag = s.pointerDrag.Get()) {
    Execute<IInitializePotentialDragHandler>(drag, s.data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

void EventSystem::Move(PointerState& s) {
  UpdateHit(s);
  HandleEnterExit(s, s.data.hitNode);
  FillData(s);
  Node* drag = s.pointerDrag.Get();
  if (!drag) return;
  if (!s.data.dragging) {
    // Measured from the press, not from the last move. With a threshold of 10, a finger at (6, 0)
    // from its start waits, and at (6, 8) its distance is 10 and the drag begins.
    const float moved = glm::length(s.data.position - s.data.pressPosition);
    if (s.data.useDragThreshold && moved < dragThreshold) return;
    Execute<IBeginDragHandler>(drag, s.data, &IBeginDragHandler::OnBeginDrag);
    s.data.dragging = true;
    // A swipe is never also a tap, even on a control that handles both.
    s.data.eligibleForClick = false;
  }
  // A press that became a drag no longer clicks; the pressed control hears its release now.
  if (Node* pressed = s.pointerPress.Get(); pressed && pressed != drag) {
    Execute<IPointerUpHandler>(pressed, s.data, &IPointerUpHandler::OnPointerUp);
    s.data.eligibleForClick = false;
    // Cleared so that Release does not send this control a second release.
    s.pointerPress.Reset();
    s.rawPointerPress.Reset();
    FillData(s);
  }
  // The handlers above may have destroyed the drag target, so the Ref is asked again instead of
  // using `drag`.
  if (!s.pointerDrag) return;
  Execute<IDragHandler>(s.pointerDrag.Get(), s.data, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerState& s, bool canceled) {
  UpdateHit(s);
  FillData(s);
  Node* pressed = s.pointerPress.Get();
  if (pressed) Execute<IPointerUpHandler>(pressed, s.data, &IPointerUpHandler::OnPointerUp);
  // The click handler is looked up where the finger lifts and must be the pressed node, so sliding
  // off a control before lifting gives no click. The Ref is tested again because the release
  // handler may have destroyed the node.
  Node* clickHandler = GetEventHandler<IPointerClickHandler>(s.data.hitNode);
  if (!canceled && pressed && pressed == clickHandler && s.data.eligibleForClick && s.pointerPress) {
    Execute<IPointerClickHandler>(pressed, s.data, &IPointerClickHandler::OnPointerClick);
  }
  if (Node* drag = s.pointerDrag.Get(); drag && s.data.dragging) {
    Execute<IEndDragHandler>(drag, s.data, &IEndDragHandler::OnEndDrag);
  }
  s.pointerPress.Reset();
  s.rawPointerPress.Reset();
  s.pointerDrag.Reset();
  s.data.dragging = false;
  s.data.eligibleForClick = false;
  // A touch leaves everything it hovered when it lifts.
  HandleEnterExit(s, nullptr);
  FillData(s);
}

void EventSystem::HandleEnterExit(PointerState& s, Node* target) {
  // A null target goes on even when pointerEnter is empty: the entered node may be destroyed while
  // its ancestors still await their exit.
  if (target == s.pointerEnter.Get() && target) return;
  if (!target) {
    for (auto it = s.hovered.rbegin(); it != s.hovered.rend(); ++it) {
      if (Node* n = it->Get()) Execute<IPointerExitHandler>(n, s.data, &IPointerExitHandler::OnPointerExit);
    }
    s.hovered.clear();
    s.pointerEnter.Reset();
    return;
  }
  // Leave what is no longer above the new target; enter what is newly above it.
  std::vector<Ref<Node>> keep;
  // `hovered` runs from the outermost node to the innermost, so exits go inside out and enters
  // outside in. Moving from A to its sibling B under Panel exits A, keeps Panel and enters B.
  for (auto it = s.hovered.rbegin(); it != s.hovered.rend(); ++it) {
    Node* n = it->Get();
    if (!n) continue;
    if (target->IsChildOf(n)) continue;
    Execute<IPointerExitHandler>(n, s.data, &IPointerExitHandler::OnPointerExit);
  }
  // A second pass after the exits, so nodes destroyed by those handlers are not kept.
  for (const Ref<Node>& r : s.hovered) {
    if (Node* n = r.Get(); n && target->IsChildOf(n)) keep.push_back(r);
  }
  s.pointerEnter = target;
  std::vector<Node*> entering;
  for (Node* n = target; n; n = n->Parent()) {
    const bool already = std::any_of(keep.begin(), keep.end(), [n](const Ref<Node>& r) { return r.Get() == n; });
    // The ancestors above a kept node are hovered already, so the climb ends here.
    if (already) break;
    entering.push_back(n);
  }
  s.data.pointerEnter = target;
  for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
    keep.push_back(Ref<Node>(*it));
    Execute<IPointerEnterHandler>(*it, s.data, &IPointerEnterHandler::OnPointerEnter);
  }
  s.hovered = std::move(keep);
}

}  // namespace engine
