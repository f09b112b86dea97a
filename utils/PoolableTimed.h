#pragma once

#include "engine/tween/Tween.h"
#include "utils/Poolable.h"

namespace Morvane::Utils {

/// A pooled object that gives itself back after `delay` seconds of real time (the game's time
/// scale does not stretch it), e.g. a short-lived effect.
class PoolableTimed : public Poolable {
 public:
  /// Seconds from Init until the object returns to its pool.
  float delay = 1.0f;

  /// Starts the delayed return (replacing one already running); returns this. The wait runs
  /// whether or not the object or its container is active, so a copy under a hidden parent
  /// still goes back to its pool on time.
  PoolableTimed* Init();
  /// Sets `delay`, then Init().
  PoolableTimed* Init(float seconds);
  /// Cancels a running delayed return, then returns the object to its pool.
  void Destroy() override;

 private:
  engine::Tween delayedCall_;
};

}  // namespace Morvane::Utils
