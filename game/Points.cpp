/*
 * Moves the marker's node to a given position and, on a trigger entry, logs "+5" and destroys that
 * node.
 */
#include "game/Points.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace Morvane::Gapdrive {

void Points::Init(const glm::vec3& position) { GetNode()->SetPosition(position); }

void Points::OnTriggerEnter(engine::Collider& /*other*/) {
  engine::Log::Info("+5", this);
  engine::Destroy(GetNode());
}

}  // namespace Morvane::Gapdrive
