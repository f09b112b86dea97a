#pragma once
// A driver that plays the game through the touch screen, as a player would: it presses the
// start screen, drags to steer and to set the speed, and presses the dialogs' buttons where
// they are on the screen. It reads only what a player sees (the dialogs shown and their
// buttons, the speedometer, the road ahead through physics ray casts from the player's car)
// and writes only touches, queued before each frame exactly as scripted touches are; so a
// recording of its touches replays the run. It uses no randomness: the same seed and step give
// the same touches.

#include <optional>

#include <glm/vec2.hpp>

#include "app/autopilot/DragGain.h"
#include "app/autopilot/Finger.h"
#include "app/autopilot/Identity.h"
#include "app/autopilot/LanePlanner.h"
#include "app/autopilot/RoadScanner.h"
#include "app/autopilot/ShopDriver.h"

namespace Morvane::Gapdrive {

class Player;

class Autopilot {
 public:
  Autopilot();

  /// Looks at the screen and the road and queues this frame's touches on the engine's input.
  /// Call once per frame, before the frame steps.
  void BeforeFrame();

 private:
  /// Presses what the dialog on top asks for; true while a dialog (or the pause menu) is on the
  /// screen, so the driver does not drive.
  bool AnswerDialogs();
  void Drive(const Player& player);
  /// Taps `point` unless a tap was made very recently (dialogs take a moment to react).
  void TapOnce(glm::vec2 point);
  void SetDragArea();
  void Learn(const Player& player);

  Finger finger_;
  LanePlanner planner_;
  RoadScanner scanner_;
  ShopDriver shop_;
  DragGain steering_;
  DragGain accelerator_;
  int heading_ = 1;
  int tapCooldown_ = 0;
  // What the last frame's drag asked for, to learn the controls from what it did.
  glm::vec2 lastDrag_{0.0f};
  std::optional<float> lastX_;
  std::optional<float> lastSpeed_;
  ChangeWatch level_;
  // The dialog on top and for how many frames it has been open.
  ChangeWatch lookingAt_;
  int lookedFrames_ = 0;
};

}  // namespace Morvane::Gapdrive
