#pragma once
// Stretches a node's rectangle from the canvas's layout frame out to the whole screen: for
// shades, veils, backdrops and press areas that must cover the notch, the home indicator's
// strip and the pillarbox margins that the frame keeps clear. Its parents up to the frame are
// expected to be stretched over the frame (as a dialog's root is), so the frame's insets are
// the offsets it needs.

#include "engine/ui/UIBehaviour.h"

namespace Morvane::Utils {

class FullBleed : public engine::UIBehaviour {
 public:
  /// Only across (left to right): the height and the vertical anchors stay as they are, for a
  /// strip such as pages that slide in from beyond the screen's sides.
  bool horizontalOnly = false;

  /// Sets the rectangle from the root canvas's scaler; without one it stays stretched over
  /// its parent.
  void Fit();

  void OnEnable() override { Fit(); }
  void OnLateUpdate() override { Fit(); }
};

}  // namespace Morvane::Utils
