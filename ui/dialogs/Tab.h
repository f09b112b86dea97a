#pragma once
// A plain pooled interface element: the car shop's pages and page indicators are Tabs, so they
// can be spawned from and returned to their pools.

#include "utils/PoolableUI.h"

namespace Morvane::Gapdrive {

class Tab : public Morvane::Utils::PoolableUI {};

}  // namespace Morvane::Gapdrive
