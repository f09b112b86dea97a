#pragma once

#include "utils/BaseBehaviour.h"

namespace Morvane::Gapdrive {

/// The speed gauge of the HUD with its speed-bonus label.
class Speedometer : public Morvane::Utils::BaseBehaviour {
 public:
  /// `percentage`: the speed between the level's minimum (0) and maximum (1); `bonus`: the car
  /// earns the speed bonus this frame.
  void Set(float percentage, bool bonus);
};

}  // namespace Morvane::Gapdrive
