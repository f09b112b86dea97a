#pragma once
// Touch input. The platform layer (or a test, or a scripted input file) feeds pointer events;
// the engine turns them into per-frame touches at the start of each frame. The mouse acts as
// finger 0. Positions are in pixels with the origin at the bottom left of the screen. The back
// key (Escape on a desktop, the phone's back key, the browser's back gesture) travels the same
// way and is seen for the one frame it applies in.

#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::BEGAN;
};

class InputState {
 public:
  /// BACK carries no finger or position.
  enum class EventType { DOWN, MOVE, UP, BACK };
  struct PointerEvent {
    EventType type;
    int fingerId;
    glm::vec2 position;
  };

  /// Keeps room for a frame's touches and events from the start (see BeginFrame).
  InputState();

  /// Queues an event for the next BeginFrame and shows it to the observer, if any.
  void Queue(const PointerEvent& event) {
    queued_.push_back(event);
    if (observer_) observer_(event);
  }
  /// Sees every event as it is queued, whatever fed it (platform, script, driver), so a run's
  /// touches can be recorded. An empty function removes the observer.
  void SetObserver(std::function<void(const PointerEvent&)> observer) { observer_ = std::move(observer); }
  /// Applies queued events: touches that ended last frame go, the rest become stationary, then
  /// the events of this frame apply. A release in the same frame as its press waits a frame so
  /// that the press is seen.
  void BeginFrame();
  const std::vector<Touch>& Touches() const { return touches_; }
  /// True during the frame a back press applies in.
  bool BackPressed() const { return backPressed_; }
  bool multiTouchEnabled = true;

 private:
  Touch* FindTouch(int fingerId);
  std::vector<Touch> touches_;
  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> deferred_;
  std::vector<PointerEvent> frameEvents_;  // scratch of BeginFrame
  std::function<void(const PointerEvent&)> observer_;
  bool backPressed_ = false;
};

class Input {
 public:
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  /// Feeding: press, move and release of a finger (or the mouse as finger 0).
  static void PointerDown(int fingerId, glm::vec2 position);
  static void PointerMove(int fingerId, glm::vec2 position);
  static void PointerUp(int fingerId, glm::vec2 position);
  /// Feeding: one press of the back key.
  static void PressBack();
  /// True during the frame a back press applies in.
  static bool BackPressed();
};

}  // namespace engine
