#include "app/autopilot/DragGain.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Gapdrive {

void DragGain::Observe(float pixels, float units) {
  if (std::abs(pixels) < 2.0f) return;
  const float measured = units / pixels;
  if (!(measured > 0.0f)) return;
  const float clamped = std::clamp(measured, lowest_, highest_);
  // The first real reading replaces the guess; later ones smooth out rounding to pixels.
  gain_ = learnt_ ? gain_ * 0.7f + clamped * 0.3f : clamped;
  learnt_ = true;
}

}  // namespace Morvane::Gapdrive
