/*
 * Turns the node about z in proportion to the frame time, so the speed does not depend on the
 * frame rate.
 */
#include "game/Rotator.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Morvane::Gapdrive {

void Rotator::OnUpdate() { GetNode()->Rotate({0.0f, 0.0f, angularSpeed * engine::Time::DeltaTime()}); }

}  // namespace Morvane::Gapdrive
