#pragma once

#include "utils/PoolableUI.h"

namespace Morvane::Gapdrive {

/// Shown after a crash: skip the level (rewarded video) or restart it.
class DialogGameOver : public Morvane::Utils::PoolableUI {
 public:
  void Init(bool canContinue);
};

}  // namespace Morvane::Gapdrive
