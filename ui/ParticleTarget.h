#pragma once
// An interface element that gives a short punch of its scale when something makes it blink
// (bound in the scene, e.g. a coin landing on the counter).

#include "utils/BaseBehaviour.h"

namespace Morvane::Gapdrive {

class ParticleTarget : public Morvane::Utils::BaseBehaviour {
 public:
  bool enableBlink = true;

  /// When `enableBlink`: stops the element's running tweens, resets its local scale to 1 and
  /// punches it by 0.2 over 0.5 seconds (10 vibrations, elasticity 1).
  void Blink();
};

}  // namespace Morvane::Gapdrive
