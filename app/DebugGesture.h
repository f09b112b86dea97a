#pragma once
// The gesture that opens the developer panel: one finger held still in the screen's top-right
// corner for HOLD_SECONDS. A player's press of the start screen, a drag or a tap on the HUD
// never lasts that long there, so the panel stays out of a player's way without a visible or
// pressable control.

namespace Morvane::Gapdrive {

class DebugGesture {
 public:
  /// Seconds the finger stays down in the corner.
  static constexpr float HOLD_SECONDS = 3.0f;
  /// Side of the corner square, as a fraction of the screen's shorter side.
  static constexpr float CORNER_FRACTION = 0.12f;

  /// Follows this frame's touches over `seconds` of real time. True once, in the frame the hold
  /// completes; the finger must lift before the next one counts.
  bool Step(float seconds);

 private:
  int finger_ = -1;
  float held_ = 0.0f;
  bool done_ = false;
};

}  // namespace Morvane::Gapdrive
