/*
 * Decides whether a suspended coroutine may go on: a frame check comes first, then a test chosen
 * by the kind of wait.
 */
#include "engine/task/Wait.h"

#include "engine/core/Time.h"

namespace engine {

bool WaitCondition::Ready() const {
  if (Time::FrameCount() <= afterFrame) return false;
  switch (kind) {
    case Kind::NONE:
    case Kind::NEXT_FRAME: return true;
    case Kind::SCALED_TIME: return Time::TimeSinceStart() >= until - 1e-6;
    case Kind::REAL_TIME: return Time::RealtimeSinceStartup() >= until - 1e-6;
    // A missing predicate ends the wait instead of being called.
    case Kind::WHILE: return !predicate || !predicate();
  }
  return true;
}

}  // namespace engine
