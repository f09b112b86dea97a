#pragma once
// One simulated finger on the touch screen: taps and drags turned into press, move and release
// events at whole pixels (so that a recorded run replays the very same positions). A drag
// moves the finger by the asked amount, carrying fractions of a pixel over to later frames;
// when a move would take the finger out of its area, the finger lifts and presses again on the
// side it can move away from, as a thumb does on a phone. Positions are engine pixels (origin
// at the bottom left).

#include <vector>

#include <glm/vec2.hpp>

namespace Morvane::Gapdrive {

struct FingerEvent {
  enum class Kind { DOWN, MOVE, UP } kind;
  glm::vec2 position;
  bool operator==(const FingerEvent&) const = default;
};

class Finger {
 public:
  /// Keeps room for a frame's events from the start.
  Finger();
  /// The area a drag stays in (lower-left and upper-right corners), where a press touches no
  /// control.
  void SetDragArea(glm::vec2 min, glm::vec2 max);

  /// True while the finger is on the screen.
  bool IsDown() const { return down_; }
  /// Where the finger is (or was last).
  glm::vec2 Position() const { return position_; }

  /// This frame's gesture: move the held finger by `delta` pixels. Without a finger on the
  /// screen it presses instead (the game takes that frame's position as the drag's start), on
  /// the side of the area that leaves room for the movement asked.
  void Drag(glm::vec2 delta);
  /// This frame's gesture: press at `point` (lifting a held finger first, then pressing in the
  /// next frame); the release follows in the frame after the press.
  void Tap(glm::vec2 point);
  /// This frame's gesture: lift a held finger.
  void Lift();
  /// True while a tap is under way: gestures asked meanwhile are ignored.
  bool Busy() const { return tapPending_ || tapHeld_ || settling_; }

  /// Starts a frame: carries a tap under way one stage on (its press after a lift, its
  /// release the frame after the press). Call before this frame's gesture.
  void BeginFrame();
  /// Ends the frame: this frame's events, in order, valid until the next call (two kept lists
  /// take turns, so that a finger held down allocates nothing).
  const std::vector<FingerEvent>& TakeEvents();

 private:
  void Press(glm::vec2 point);
  void Release();
  glm::vec2 Grip(glm::vec2 delta) const;

  glm::vec2 areaMin_{0.0f};
  glm::vec2 areaMax_{0.0f};
  glm::vec2 position_{0.0f};
  glm::vec2 carry_{0.0f};  // fraction of a pixel not moved yet
  glm::vec2 tapPoint_{0.0f};
  bool down_ = false;
  bool tapPending_ = false;  // press of a tap waits for the next frame
  bool tapHeld_ = false;     // tap pressed; release next frame
  bool settling_ = false;    // a tap stage was emitted this frame
  std::vector<FingerEvent> events_;
  std::vector<FingerEvent> taken_;
};

}  // namespace Morvane::Gapdrive
