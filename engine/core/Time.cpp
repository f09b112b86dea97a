/*
 * Gives read access to the engine's clocks, falling back to a constant idle state with zero times
 * and a scale of 1 when no engine exists.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
const TimeState& State() {
  static const TimeState idle;
  return Engine::HasInstance() ? Engine::Instance().GetTime() : idle;
}
}  // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
  // Goes to the engine directly because State() is read-only. A negative scale such as -2 becomes
  // 0; without an engine the call is ignored.
  if (Engine::HasInstance()) Engine::Instance().GetTime().timeScale = scale < 0.0f ? 0.0f : scale;
}
uint64_t Time::FrameCount() { return State().frameCount; }

}  // namespace engine
