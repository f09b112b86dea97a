#include "utils/Poolable.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "utils/Pooler.h"

namespace Morvane::Utils {

namespace {
const std::string noName;
}

const std::string& Poolable::Name() const { return GetNode() ? GetNode()->Name() : noName; }

void Poolable::SetTracker(PoolTracker tracker) {
  tracker_ = std::move(tracker);
  if (tracker_) tracker_(this, true);
}

void Poolable::Destroy() {
  if (tracker_) {
    // Detach before the call so a tracker that spawns or despawns cannot see itself again.
    PoolTracker tracker = std::move(tracker_);
    tracker_ = nullptr;
    tracker(this, false);
  }
  Pooler::Despawn(this);
}

void Poolable::Log(std::string_view msg) { engine::Log::Info("#" + TypeName() + "# " + std::string(msg), this); }

void Poolable::LogWarning(std::string_view msg) {
  engine::Log::Warning("#" + TypeName() + "# " + std::string(msg), this);
}

}  // namespace Morvane::Utils
