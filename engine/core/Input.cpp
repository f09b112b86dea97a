/*
 * Turns queued pointer events into the list of touches a frame sees. The static Input calls queue
 * events on the engine's InputState, and nothing they queue shows in the touches until BeginFrame
 * applies it in order. A finger has at most one live touch, and an ended one stays listed until
 * the next BeginFrame. Without an engine, feeding does nothing and queries return defaults.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Passes over finished touches, so a finger lifted and pressed again within a frame gets a second
// entry. The pointer holds only until touches_ changes.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId && t.phase != TouchPhase::ENDED && t.phase != TouchPhase::CANCELED) return &t;
  }
  return nullptr;
}

namespace {
// More fingers and events than a frame sees: the first frame of a run with two events or a
// second finger must not allocate.
constexpr size_t ROOM = 16;
}  // namespace

InputState::InputState() {
  touches_.reserve(ROOM);
  queued_.reserve(ROOM);
  deferred_.reserve(ROOM);
  frameEvents_.reserve(ROOM);
}

void InputState::BeginFrame() {
  backPressed_ = false;
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::STATIONARY;
    t.deltaPosition = glm::vec2(0.0f);
  }
  // The frame's events go through a kept list, so that a finger held down allocates nothing.
  std::vector<PointerEvent>& events = frameEvents_;
  events.clear();
  // Deferred events are older than the queued ones, so they go first. Swapping with the cleared
  // list also empties deferred_ and keeps both buffers.
  events.swap(deferred_);
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
  for (size_t i = 0; i < events.size(); ++i) {
    const PointerEvent& e = events[i];
    if (e.type == EventType::BACK) {
      backPressed_ = true;
      continue;
    }
    if (!multiTouchEnabled && e.fingerId != 0) continue;
    Touch* touch = FindTouch(e.fingerId);
    switch (e.type) {
      case EventType::DOWN:
        if (touch) break;
        touches_.push_back({e.fingerId, e.position, glm::vec2(0.0f), TouchPhase::BEGAN});
        break;
      case EventType::MOVE:
        if (!touch) break;
        // Deltas add up over a frame: moves from x 10 to 14 to 20 give 4 + 6 = 10.
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
        // A new touch stays BEGAN even if it moves, which the UP case relies on to spot a press
        // from this frame.
        if (touch->phase != TouchPhase::BEGAN) touch->phase = TouchPhase::MOVED;
        break;
      case EventType::UP:
        if (!touch) break;
        // With DOWN, UP, DOWN in one frame, only the first press applies now. Next frame that
        // touch turns STATIONARY, the UP ends it and the second DOWN adds a new touch.
        if (touch->phase == TouchPhase::BEGAN) {
          // Keep the press visible for one frame; the release and anything after it wait.
          deferred_.assign(events.begin() + static_cast<long>(i), events.end());
          return;
        }
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
        touch->phase = TouchPhase::ENDED;
        break;
      case EventType::BACK: break;
    }
  }
}

namespace {
InputState* State() { return Engine::HasInstance() ? &Engine::Instance().GetInput() : nullptr; }
}  // namespace

int Input::TouchCount() { return State() ? static_cast<int>(State()->Touches().size()) : 0; }
Touch Input::GetTouch(int index) {
  // The default Touch reads as finger 0 in phase BEGAN, so check the index against TouchCount()
  // rather than the result.
  if (!State() || index < 0 || index >= TouchCount()) return Touch{};
  return State()->Touches()[static_cast<size_t>(index)];
}
bool Input::MultiTouchEnabled() { return State() ? State()->multiTouchEnabled : true; }
void Input::SetMultiTouchEnabled(bool enabled) {
  if (State()) State()->multiTouchEnabled = enabled;
}
void Input::PointerDown(int fingerId, glm::vec2 position) {
  if (State()) State()->Queue({InputState::EventType::DOWN, fingerId, position});
}
void Input::PointerMove(int fingerId, glm::vec2 position) {
  if (State()) State()->Queue({InputState::EventType::MOVE, fingerId, position});
}
void Input::PointerUp(int fingerId, glm::vec2 position) {
  if (State()) State()->Queue({InputState::EventType::UP, fingerId, position});
}

void Input::PressBack() {
  if (State()) State()->Queue({InputState::EventType::BACK, 0, glm::vec2(0.0f)});
}
bool Input::BackPressed() { return State() && State()->BackPressed(); }

}  // namespace engine
