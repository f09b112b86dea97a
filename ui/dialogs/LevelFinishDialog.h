#pragma once

#include <functional>

#include "utils/PoolableUI.h"

namespace Morvane::Gapdrive {

/// The short transition after the finish: shows level - 1, then runs `afterAnimation` (which
/// opens the level end dialog) and hides itself.
class LevelFinishDialog : public Morvane::Utils::PoolableUI {
 public:
  void Init(int level, std::function<void()> afterAnimation);
};

}  // namespace Morvane::Gapdrive
