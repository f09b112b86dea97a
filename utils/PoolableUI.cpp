/*
 * Reports the start and end of a pooled interface object's use to its tracker, then hands the
 * object back through Pooler.
 */
#include "utils/PoolableUI.h"

#include "engine/core/Node.h"
#include "utils/Pooler.h"

namespace Morvane::Utils {

namespace {
const std::string noName;
}

const std::string& PoolableUI::Name() const { return GetNode() ? GetNode()->Name() : noName; }

void PoolableUI::SetTracker(PoolTracker tracker) {
  tracker_ = std::move(tracker);
  if (tracker_) tracker_(this, true);
}

void PoolableUI::Destroy() {
  if (tracker_) {
    // Moved out first, so a tracker that calls Destroy again finds none set.
    PoolTracker tracker = std::move(tracker_);
    tracker_ = nullptr;
    tracker(this, false);
  }
  Pooler::Despawn(this);
}

}  // namespace Morvane::Utils
