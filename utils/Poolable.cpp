#include "utils/Poolable.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "utils/Pooler.h"

namespace Morvane::Utils {

namespace {
const std::string noName;
}

const std::string& PooledNodeName(const engine::Node* node) { return node ? node->Name() : noName; }

void GiveBackToPool(IPoolable* object, PoolTracker& tracker) {
  if (tracker) {
    // Detach before the call so a tracker that spawns or despawns cannot see itself again.
    PoolTracker detached = std::move(tracker);
    tracker = nullptr;
    detached(object, false);
  }
  Pooler::Despawn(object);
}

void Poolable::Log(std::string_view msg) { engine::Log::Info("#" + TypeName() + "# " + std::string(msg), this); }

void Poolable::LogWarning(std::string_view msg) {
  engine::Log::Warning("#" + TypeName() + "# " + std::string(msg), this);
}

}  // namespace Morvane::Utils
