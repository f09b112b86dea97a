#pragma once
// What a suspended routine or task is waiting for. Shared by both schedulers.

#include <functional>

namespace engine {

struct WaitCondition {
  enum class Kind { NONE, NEXT_FRAME, SCALED_TIME, REAL_TIME, WHILE };
  Kind kind = Kind::NONE;
  double until = 0.0;               // clock value at which the wait ends (time kinds)
  unsigned long long afterFrame = 0;  // resume only in a frame after this one
  std::function<bool()> predicate;  // WHILE: keep waiting while it returns true

  /// True when the waiting coroutine may resume now.
  bool Ready() const;
};

}  // namespace engine
