#pragma once

#include "utils/PoolableUI.h"

namespace Morvane::Gapdrive {

/// The start screen over the idle road: a press anywhere starts the run.
class Tutorial : public Morvane::Utils::PoolableUI {
 public:
  void Init();
};

}  // namespace Morvane::Gapdrive
