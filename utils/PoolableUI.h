#pragma once

#include "utils/BaseBehaviour.h"
#include "utils/PoolableOn.h"

namespace Morvane::Utils {

/// Base of pooled interface objects (dialogs, shop items, tabs, shop pages).
class PoolableUI : public PoolableOn<BaseBehaviour> {};

}  // namespace Morvane::Utils
