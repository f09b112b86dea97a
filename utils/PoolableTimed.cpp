#include "utils/PoolableTimed.h"

namespace Morvane::Utils {

PoolableTimed* PoolableTimed::Init() {
  if (delayedCall_) engine::StopRoutine(delayedCall_);
  delayedCall_ = engine::StartRoutine(this, DelayedDestroy(delay));
  return this;
}

PoolableTimed* PoolableTimed::Init(float seconds) {
  delay = seconds;
  return Init();
}

engine::Routine PoolableTimed::DelayedDestroy(float seconds) {
  co_await engine::WaitForRealSeconds(seconds);
  // Forget the call first: Destroy must not cancel the routine that is running it.
  delayedCall_ = {};
  Destroy();
}

void PoolableTimed::Destroy() {
  if (delayedCall_) {
    engine::StopRoutine(delayedCall_);
    delayedCall_ = {};
  }
  Poolable::Destroy();
}

}  // namespace Morvane::Utils
