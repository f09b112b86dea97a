#pragma once
// How much one pixel of drag moves something the driver watches (the car sideways, the
// speedometer), learnt from what the last drag did, as a player gets a feel for the controls.

namespace Morvane::Gapdrive {

class DragGain {
 public:
  /// Starts from `guess` units per pixel; learnt values stay within [guess / range, guess *
  /// range], so a single odd frame (a bump, a clamp) cannot throw the driver off.
  DragGain(float guess, float range) : gain_(guess), lowest_(guess / range), highest_(guess * range) {}

  /// Units per pixel as known now.
  float Gain() const { return gain_; }
  /// Pixels to drag for a change of `units`.
  float Pixels(float units) const { return units / gain_; }
  /// Learns from a drag of `pixels` that changed the watched value by `units`. Drags shorter
  /// than two pixels, or changes the other way, teach nothing.
  void Observe(float pixels, float units);

 private:
  float gain_;
  float lowest_;
  float highest_;
  bool learnt_ = false;
};

}  // namespace Morvane::Gapdrive
