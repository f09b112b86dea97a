#include "utils/PoolableTimed.h"

#include "engine/tween/Tweens.h"

namespace Morvane::Utils {

PoolableTimed* PoolableTimed::Init() {
  delayedCall_.Kill();
  // A tween rather than a routine of this component: routines end when their component leaves
  // the active hierarchy, a tween only when its target is destroyed.
  delayedCall_ = engine::TweenValue(0.0f, 1.0f, delay, [](float) {})
                     .SetUpdate(engine::TweenTime::UNSCALED)
                     .SetTarget(this)
                     .OnComplete([this] {
                       // Forget the call first: Destroy must not kill the tween that is completing.
                       delayedCall_ = {};
                       Destroy();
                     });
  return this;
}

PoolableTimed* PoolableTimed::Init(float seconds) {
  delay = seconds;
  return Init();
}

void PoolableTimed::Destroy() {
  delayedCall_.Kill();
  delayedCall_ = {};
  Poolable::Destroy();
}

}  // namespace Morvane::Utils
